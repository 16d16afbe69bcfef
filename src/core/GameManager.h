#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GamesService;
class GameObject;
class Text;

// The state that the screens hand to each other across scene loads. Created with the title
// scene, it survives every later load and is reached through Instance().
class GameManager : public Component {
  public:
    // The single instance; nullptr when there is none or it has been destroyed.
    static GameManager* Instance();

    void Awake() override;
    void Start() override;  // the title step
    void Update() override;
    void OnDestroy() override;
    std::string Report() const override;
    std::vector<RequiredRef> RequiredRefs() const override;

    // Scene-editor references of the title scene.
    Ref<GameObject> touch;  // the touch prompt, shown once loading has finished
    Ref<Text> text;         // the sign-in status label

    GameScene sceneState = GameScene::TITLE;
    bool isGameOver = false;
    GameLevel gameLevel = GameLevel::EASY;
    GameMode gameMode = GameMode::CLASSIC;
    GameIcon gameIcon = GameIcon::DEFAULT;
    int32_t player1CardCnt = 0;
    int32_t player2CardCnt = 0;
    int32_t player1Combo = 0;
    int32_t player2Combo = 0;
    // Multi: how many share the screen (2 to 4, chosen in the menu before the level), and the
    // piles of players three and four at the end.
    int32_t multiPlayers = 2;
    int32_t player3CardCnt = 0;
    int32_t player4CardCnt = 0;
    float playTime = 0;
    bool bIsTutor = false;
    // The seed of the game in play: its deal and every wait of the computer come from it.
    uint64_t gameSeed = 0;
    // A seed handed over for the next game (the day's deal, a server's); used once.
    std::optional<uint64_t> nextGameSeed;
    bool bIsModeExplain = false;
    bool bIsLoading = false;
    GamesService* GPGSinstance = nullptr;
    // Online: join a room (the code typed on the online screen, or onlineRoom when it is
    // set) rather than make one at gameLevel.
    bool bOnlineJoin = false;
    std::string onlineRoom;

  private:
    // A later visit of the title scene: its prompt and status label replace those of the
    // first, which went with that scene.
    void TakeOverTitleScene(const GameManager& copy);
    // The tutorial's and the theme's stored values.
    void ReadStored();
    static inline GameManager* instance = nullptr;
};

}  // namespace om
