#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace om {

class PlayerDeckStore;

// The player's decks in the running game, on the game manager's lasting object: the store
// in the data folder, opened at its first use (in memory for the run, with one line, when
// the file cannot be read, which is then left as it is), and each deck's icons as textures
// for the cards and the shop. Installs them as the themes after the built-in ones.
class PlayerDecks : public Component {
  public:
    // The icons are drawn at most 224 px on a 1920 px tall screen, as the atlases' cells.
    static constexpr int kIconPixels = 256;

    PlayerDecks();
    ~PlayerDecks() override;
    static PlayerDecks* Instance();
    void Awake() override;
    void OnDestroy() override;

    PlayerDeckStore& Store();
    // The pictures of a deck's icons, in order; nullptr for a theme that is no deck here.
    const std::vector<Sprite>* Sprites(GameIcon theme);
    // A deck's symbols changed: its icons are made again when next asked for.
    void Changed(int deckId);
    // The theme of a deck, and back.
    static GameIcon ThemeOf(int deckId) { return static_cast<GameIcon>(kPlayerDeckBase + deckId); }
    static int DeckOf(GameIcon theme) { return static_cast<int>(theme) - kPlayerDeckBase; }

  private:
    static inline PlayerDecks* instance = nullptr;
    std::unique_ptr<PlayerDeckStore> store;
    std::map<int, std::vector<Sprite>> sprites;
};

}  // namespace om
