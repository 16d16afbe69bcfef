#pragma once

#include <string>

#include "platform/Component.h"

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
    void OnDestroy() override;
    std::string Report() const override;

    void SelectLevel();
    void InGame();
    void BackButton();
    void ClickSubBtn();
    void StartTutorial();
    void ModeExplain();
    void TutorStart();

    Image* levlePannel = nullptr;
    Image* modePannel = nullptr;
    Button* classicMode = nullptr;
    Button* comboMode = nullptr;
    Button* multiMode = nullptr;
    Button* easyMode = nullptr;
    Button* nomalMode = nullptr;
    Button* hardMode = nullptr;
    Button* backBtn = nullptr;
    Button* recordBtn = nullptr;
    Button* rankBtn = nullptr;
    Button* shopBtn = nullptr;
    Button* settingBtn = nullptr;
    Button* tutorialMode = nullptr;
    GameObject* tutorialPanel = nullptr;
    GameObject* tutorialModeExplain = nullptr;
    GameObject* tutorialHand = nullptr;
    GameObject* tutorialBtn = nullptr;
    GameObject* popupRecord = nullptr;
    GameObject* popupSetting = nullptr;
    Text* tutorialText = nullptr;

    bool TouchAble() const { return bTouchAble; }

  private:
    // Slides the guide text in from the left; returns the slide so a step can follow it.
    class Tween& GuideTextSlide(const std::string& text);
    Routine TutorialStartText();
    Routine FadeOut();
    Routine DelayTouch();

    Image* tutorPanelImage = nullptr;
    AnimationPlayer* btnBounce = nullptr;
    const std::string tutorStartText = "Let's Start the Tutorial !!";
    const std::string tutorModeExplainText = "Game Mode Explain";
    bool bTouchAble = false;
};

}  // namespace om
