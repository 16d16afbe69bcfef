#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/text/Tr.h"

namespace om {

class AnimationPlayer;
class Button;
class GameObject;
class Image;
class Text;

// The main menu: mode, then level; the records, leaderboards, shop and settings; the
// tutorial; and the first-run guidance.
class MenuUIManager : public Component {
  public:
    void Start() override;
    void Update() override;
    std::string Report() const override;
    std::vector<RequiredRef> RequiredRefs() const override;
    // The back key on the level panel goes back to the mode panel; on the mode panel it is
    // left to no one, so that the game quits.
    bool OnBack() override;

    // Slides the level panel in after a mode button; the player-count button comes with it
    // for Multi.
    void SelectLevel();
    // Online: the choice of making a room (at a level, next) or joining one.
    void OnlineChoice();
    void CreateRoom();
    void JoinRoom();
    void InGame();
    void BackButton();
    void ClickSubBtn();
    void StartTutorial();
    void ModeExplain();
    void TutorStart();
    // Multi's player count, chosen on the level panel before the level: 2, 3, 4, then 2
    // again.
    void PlayersButton();
    static std::string PlayersLabel(int players);

    Ref<Image> levlePannel;
    Ref<Image> modePannel;
    Ref<Button> classicMode;
    Ref<Button> comboMode;
    Ref<Button> multiMode;
    Ref<Button> onlineMode;
    Ref<Image> onlinePannel;
    Ref<Button> createRoomBtn;
    Ref<Button> joinRoomBtn;
    Ref<Button> easyMode;
    Ref<Button> nomalMode;
    Ref<Button> hardMode;
    Ref<Button> backBtn;
    // Shown with the level panel when Multi is the mode.
    Ref<Button> playersBtn;
    Ref<Button> recordBtn;
    Ref<Button> rankBtn;
    Ref<Button> shopBtn;
    Ref<Button> settingBtn;
    Ref<Button> tutorialMode;
    Ref<GameObject> tutorialPanel;
    Ref<GameObject> tutorialModeExplain;
    Ref<GameObject> tutorialHand;
    Ref<GameObject> tutorialBtn;
    Ref<GameObject> popupRecord;
    Ref<GameObject> popupSetting;
    Ref<Text> tutorialText;

    bool TouchAble() const { return bTouchAble; }

  private:
    // Slides the guide text in from the left; returns the slide so a step can follow it.
    class Tween& GuideTextSlide(const std::string& text);
    void ShowPlayers();
    Routine TutorialStartText();
    Routine FadeOut();
    Routine DelayTouch();

    Ref<Image> tutorPanelImage;
    Ref<AnimationPlayer> btnBounce;
    const std::string tutorStartText = TrKey("Let's Start the Tutorial !!");
    const std::string tutorModeExplainText = TrKey("Game Mode Explain");
    bool bTouchAble = false;
    bool bLevelPanelIn = false;
    bool bOnlinePanelIn = false;
};

}  // namespace om
