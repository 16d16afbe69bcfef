#pragma once

#include <functional>
#include <vector>

#include "core/GameEnums.h"
#include "platform/render/Sprite.h"

namespace om {

// The theme sprite set: one list of icon pictures per icon theme. Entry k - 1 of a list is the
// picture of icon number k, the same number at every level.
class CardIconConfig {
  public:
    static constexpr int kIconCount = 57;
    static constexpr int kAtlasColumns = 8;
    // The baked atlases are 2048 px square; a cell is an eighth of that.
    static constexpr int kAtlasPixels = 2048;
    static constexpr int kCellPixels = kAtlasPixels / kAtlasColumns;
    // An icon keeps its world size (a 128 px cell at 22 px a unit) at any atlas resolution.
    static constexpr float kPixelsPerUnit = kCellPixels * 22.0f / 128.0f;

    // Every list filled from the baked atlases "icons/theme<t>.png".
    CardIconConfig();

    // The list of a theme; nullptr for a value outside the nine themes and the player's
    // decks, and for a player's deck that is not there.
    const std::vector<Sprite>* ListFor(GameIcon icon) const;
    // The list a game at that level draws its icons from: ListFor, but for a player's deck
    // that is gone or holds fewer pictures than the level's deck shows icons the default
    // theme's, so that no card ever mixes two themes.
    const std::vector<Sprite>* ListForLevel(GameIcon icon, GameLevel level) const;
    // How many icons the level's deck shows (its cards are as many); 0 for none.
    static int IconsOfLevel(GameLevel level);

    // Where the lists of the player's own decks come from (the themes install it); the
    // pointer lives until the next call.
    using PlayerDeckLists = std::function<const std::vector<Sprite>*(GameIcon)>;
    static void SetPlayerDeckLists(PlayerDeckLists lists);

    // The one set that the icon template and the shop share.
    static const CardIconConfig& Shared();

    // The picture of icon k (1 to 57) in the atlas of theme t.
    static Sprite AtlasSprite(int theme, int icon);

    std::vector<Sprite> basicIconSprites;
    std::vector<Sprite> foodIconSprites;
    std::vector<Sprite> cuteIconSprites;
    std::vector<Sprite> seaAnimalIconSprites;
    std::vector<Sprite> animal1IconSprites;
    std::vector<Sprite> animal2IconSprites;
    std::vector<Sprite> animal3IconSprites;
    std::vector<Sprite> animal4IconSprites;
    std::vector<Sprite> monsterIconSprites;
};

}  // namespace om
