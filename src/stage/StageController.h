#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "core/Board.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Text;
class Tutorial;

// What every game scene shares: the board, play time, the hand-over to the result screen,
// pause, the touch locks of both players, the combo text and the touch judgement.
class StageController : public Component {
  public:
    StageController();
    ~StageController() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    // The back key pauses; on the pause panel it is the panel's to take.
    bool OnBack() override;
    std::string Report() const override;
    std::vector<RequiredRef> RequiredRefs() const override;

    virtual void BuildStage() = 0;
    virtual void ImageTouch() = 0;

    void PauseBtn();
    // The combo text rests at kComboTextRestY (canvas units) and rises to kComboTextRiseY as
    // it fades; the layout places it at its rest.
    static constexpr float kComboTextRestY = -600;
    static constexpr float kComboTextRiseY = -500;
    void ComboTextTrue();
    void ComboTextFalse();

    Board* GetBoard() const { return board.get(); }
    Tutorial* GetTutorial() const { return tutorial.get(); }
    float PlayTime() const { return playTime; }

    // Scene-editor references.
    Ref<GameObject> touchGuide;
    Ref<GameObject> touchEffect;
    Ref<GameObject> iconTemplate;
    Ref<GameObject> cardBackTemplate;
    Ref<GameObject> dummyContainer;
    Ref<GameObject> playerContainer;
    Ref<GameObject> enemyContainer;
    Ref<GameObject> tutorialHand;
    Ref<Text> playerCardCntText;
    Ref<Text> enemyCardCntText;
    Ref<Text> dummyCardCntText;
    Ref<GameObject> comboText;
    Ref<Button> pauseButton;
    Ref<GameObject> pausePanel;

    bool player1TouchDelay = false;
    bool player2TouchDelay = false;

  protected:
    // The result of judging one touch.
    enum class Touched { Nothing, Match, Miss };
    // An icon under a touch, with the owner tag of the pile it lies on (its grandparent).
    struct IconHit {
        GameObject* icon = nullptr;
        std::string owner;
        glm::vec3 world{0.0f};  // the touched point
        explicit operator bool() const { return icon != nullptr; }
    };
    // The first step of judging a touch: which icon, and whose. Nothing while the pause
    // panel covers the table or when the point holds no icon.
    IconHit FindTouchedIcon(glm::vec2 screen) const;
    // The second step, once the caller has settled that this player may touch: the match
    // check with the feedback of a match or a miss (a miss locks that player, 1 or 2). Once
    // the deck is used up every touch is Nothing: there is no centre card to match.
    Touched JudgeIcon(const IconHit& hit, int player);
    // Both steps for a mode with one owner tag; another owner's icon is Nothing.
    Touched JudgeTouch(glm::vec2 screen, const std::string& ownerTag, int player);
    void StartTouchLock() { StartCoroutine("NoTouchCardMoving", NoTouchCardMoving()); }
    bool DeckUsedUp() const;
    void CardCount();

    Routine Player1TouchPenalty();
    Routine Player2TouchPenalty();
    Routine NoTouchCardMoving();
    Routine ResultSceneLoad();

    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<Board> board;
    float playTime = 0;
};

}  // namespace om
