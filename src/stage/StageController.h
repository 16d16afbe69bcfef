#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "core/Board.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class LockMark;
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
    // The lock shown on each player's pile, player one first; none for the computer.
    std::vector<Ref<LockMark>> lockMarks;
    // The ring cloned onto the matched icons of a take (TakeMark).
    Ref<GameObject> takeMarkTemplate;

    // Up to four players share one screen in Multi; the other modes use the first two.
    static constexpr int kMaxPlayers = 4;
    static constexpr double kPenaltySeconds = 1.0;
    static constexpr double kCardMoveSeconds = 0.5;
    bool player1TouchDelay = false;
    bool player2TouchDelay = false;
    bool player3TouchDelay = false;
    bool player4TouchDelay = false;
    // The lock flag of player 1 to 4.
    bool TouchDelay(int player) const;
    LockMark* LockMarkOf(int player) const;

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

    // A wrong touch: that player's penalty sequence, with its lock shown on their pile.
    void Penalise(int player);
    // The icons of that player's top card (the computer's pile is player two's).
    virtual std::vector<GameObject*> PileIcons(int player) const;
    // Runs take, which moves the centre card onto that player's pile, and rings the icon it
    // was won with on the card that flies and on the card it lands on.
    void MarkedTake(int player, const std::function<void()>& take);

    Routine Player1TouchPenalty() { return TouchPenalty(1); }
    Routine Player2TouchPenalty() { return TouchPenalty(2); }
    Routine TouchPenalty(int player);
    Routine NoTouchCardMoving();
    Routine ResultSceneLoad();

    std::unique_ptr<Tutorial> tutorial;
    std::unique_ptr<Board> board;
    float playTime = 0;

  private:
    void SetTouchDelay(int player, bool locked);
    // Clears the flag and, in the same step, the lock shown for it.
    void FreePlayer(int player);
    // The icon of card that shows number, ringed for a moment.
    void MarkIcon(const std::vector<GameObject*>& card, int number) const;
};

}  // namespace om
