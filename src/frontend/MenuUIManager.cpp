/*
 * Runs the menu: wires the buttons, slides the mode, level and online panels, and stores the
 * player's choices on GameManager before a scene loads. Several buttons share a handler, which
 * tells them apart by the name of the selected control. bLevelPanelIn and bOnlinePanelIn record
 * which panel is in, so that OnBack knows whether there is a step to undo. Start also picks the
 * first-run guidance from two GameManager flags; where the modes are explained, DelayTouch must
 * set bTouchAble before Update lets a touch close it.
 */
#include "frontend/MenuUIManager.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/GamesService.h"
#include "core/SoundPort.h"
#include "frontend/MenuSlides.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace om {

namespace {
// Skips a button that is not set, so Start needs no check of its own for each one.
void Wire(Button* button, std::function<void()> handler) {
    if (button)
        button->AddListener(std::move(handler));
}
// The handlers compare this with fixed names such as "EasyLevelBtn"; a name that matches none
// leaves the chosen mode or level as it was.
const std::string& ClickedControl() {
    return Engine::Get().Input().SelectedControl();
}
}  // namespace

void MenuUIManager::Start() {
    GameManager* gm = GameManager::Instance();
    gm->sceneState = GameScene::MENU;

    for (Button* b : {classicMode, comboMode, multiMode})
        Wire(b, [this] { SelectLevel(); });
    Wire(onlineMode, [this] { OnlineChoice(); });
    Wire(createRoomBtn, [this] { CreateRoom(); });
    Wire(joinRoomBtn, [this] { JoinRoom(); });
    for (Button* b : {easyMode, nomalMode, hardMode})
        Wire(b, [this] { InGame(); });
    Wire(backBtn, [this] { BackButton(); });
    Wire(playersBtn, [this] { PlayersButton(); });
    // Hidden until SelectLevel finds that the mode is Multi.
    if (playersBtn)
        playersBtn->gameObject->SetActive(false);
    for (Button* b : {recordBtn, rankBtn, shopBtn, settingBtn})
        Wire(b, [this] { ClickSubBtn(); });
    Wire(tutorialMode, [this] { StartTutorial(); });

    // With bIsTutor false, the guidance points at the tutorial button. With both flags true there
    // is none. With bIsTutor alone, the modes are explained, and the touch that ends it sets
    // bIsModeExplain.
    if (!gm->bIsTutor) {
        btnBounce =
            tutorialMode ? tutorialMode->gameObject->GetComponent<AnimationPlayer>() : nullptr;
        StartCoroutine("TutorialStartText", TutorialStartText());
    } else if (gm->bIsModeExplain) {
        if (tutorialModeExplain)
            tutorialModeExplain->SetActive(false);
        if (tutorialPanel)
            tutorialPanel->SetActive(false);
        bTouchAble = false;
    } else {
        tutorPanelImage = tutorialPanel ? tutorialPanel->GetComponent<Image>() : nullptr;
        StartCoroutine("FadeOut", FadeOut());
        ModeExplain();
        if (tutorialModeExplain)
            tutorialModeExplain->SetActive(true);
        StartCoroutine("DelayTouch", DelayTouch());
    }
}

void MenuUIManager::Update() {
    if (!bTouchAble || !Engine::Get().Input().PointerDown())
        return;
    if (tutorialModeExplain)
        tutorialModeExplain->SetActive(false);
    if (tutorialPanel)
        tutorialPanel->SetActive(false);
    // Sends a later Start to the branch without guidance, while clearing bTouchAble keeps further
    // touches from running this again.
    GameManager::Instance()->bIsModeExplain = true;
    bTouchAble = false;
}

// Needs tutorialText. Each call puts the label back at its start and replaces its text, so one
// label serves all the guide lines in turn. Callers hang their next step on the returned tween
// with OnComplete.
Tween& MenuUIManager::GuideTextSlide(const std::string& text) {
    tutorialText->gameObject->localPosition = glm::vec3(MenuSlides::kGuideTextStartX, 0, 0);
    tutorialText->text = text;
    Tween& slide = tween::MoveX(tutorialText->gameObject, MenuSlides::kGuideTextInX, 1.0f)
                       .SetEase(Ease::InOutBack);
    PlaySound(Clip::textGuid);
    return slide;
}

Routine MenuUIManager::TutorialStartText() {
    co_await WaitSeconds{0.5};
    // The bounce and the hand wait for the end of the slide, so they do not compete with the
    // moving text.
    GuideTextSlide(Tr(tutorStartText)).OnComplete([this] {
        if (btnBounce)
            btnBounce->Play("ButtonBounce");
        if (!tutorialHand || !tutorialBtn)
            return;
        // The offset places the hand to the lower left of the button, and the turn below tilts it
        // by 60 degrees.
        glm::vec3 at = tutorialBtn->WorldPosition() + glm::vec3(-0.9f, -0.9f, 0);
        GameObject* hand =
            Engine::Get().Instantiate(tutorialHand, at, glm::quat(1, 0, 0, 0), tutorialPanel);
        // Set here so that the copy shows even when tutorialHand itself is kept inactive.
        hand->SetActive(true);
        hand->Rotate({0, 0, -60});
    });
}

void MenuUIManager::ModeExplain() {
    GuideTextSlide(Tr(tutorModeExplainText));
}

Routine MenuUIManager::FadeOut() {
    if (!tutorPanelImage)
        co_return;
    Color c = tutorPanelImage->color;
    while (c.a > 0) {
        // Half of the full alpha each second: a panel starting at 1 is clear after 2 seconds,
        // before DelayTouch accepts a touch at 3.
        c.a -= 0.5f * static_cast<float>(Engine::Get().DeltaTime());
        tutorPanelImage->color = c;
        co_await NextFrame{};
    }
}

Routine MenuUIManager::DelayTouch() {
    // Leaves the mode explanation up for a while, since TutorStart replaces it on the same label.
    // Touches before this ends are ignored by Update.
    co_await WaitSeconds{3.0};
    TutorStart();
    bTouchAble = true;
}

void MenuUIManager::TutorStart() {
    // The fade starts once the slide is over, so the line does not dim on its way in.
    GuideTextSlide(Tr("touch to start the game")).OnComplete([this] {
        tween::Fade(tutorialText, 0, 1.0f).SetLoops(-1, true);
    });
}

void MenuUIManager::SelectLevel() {
    GameManager* gm = GameManager::Instance();
    const std::string& name = ClickedControl();
    // Another control name keeps the current mode and makes no sound, but the panels below slide
    // all the same.
    if (name == "ClassicModeBtn" || name == "ComboModeBtn" || name == "MultiModeBtn") {
        gm->gameMode = name == "ClassicModeBtn" ? GameMode::CLASSIC
                       : name == "ComboModeBtn" ? GameMode::COMBO
                                                : GameMode::MULTI;
        PlaySound(Clip::btnClick);
    }
    if (playersBtn) {
        // Decided on every visit, because the player may have gone back and chosen another mode
        // since the last one.
        playersBtn->gameObject->SetActive(gm->gameMode == GameMode::MULTI);
        ShowPlayers();
    }
    bLevelPanelIn = true;
    tween::AnchorPosX(modePannel->gameObject, MenuSlides::kModePanelOutX, MenuSlides::kSeconds);
    tween::AnchorPosX(levlePannel->gameObject, MenuSlides::kLevelPanelInX, MenuSlides::kSeconds)
        .SetEase(Ease::OutBounce);
    tween::AnchorPosY(backBtn->gameObject, MenuSlides::kBackButtonInY, MenuSlides::kSeconds);
    if (playersBtn)
        tween::AnchorPosY(playersBtn->gameObject, MenuSlides::kBackButtonInY, MenuSlides::kSeconds);
}

void MenuUIManager::OnlineChoice() {
    GameManager::Instance()->gameMode = GameMode::ONLINE;
    PlaySound(Clip::btnClick);
    bOnlinePanelIn = true;
    tween::AnchorPosX(modePannel->gameObject, MenuSlides::kModePanelOutX, MenuSlides::kSeconds);
    if (onlinePannel) {
        // The online panel shares the level panel's resting place, so it uses the same positions.
        tween::AnchorPosX(onlinePannel->gameObject, MenuSlides::kLevelPanelInX,
                          MenuSlides::kSeconds)
            .SetEase(Ease::OutBounce);
    }
    tween::AnchorPosY(backBtn->gameObject, MenuSlides::kBackButtonInY, MenuSlides::kSeconds);
}

void MenuUIManager::CreateRoom() {
    GameManager* gm = GameManager::Instance();
    gm->gameMode = GameMode::ONLINE;
    // Clears the choice that an earlier JoinRoom may have left; the room itself waits until a
    // level is picked in InGame.
    gm->bOnlineJoin = false;
    PlaySound(Clip::btnClick);
    // The online panel makes way for the levels, as the modes did for it.
    bOnlinePanelIn = false;
    bLevelPanelIn = true;
    // Leaves to the left, as the mode panel did, while the levels come in from the right.
    if (onlinePannel)
        tween::AnchorPosX(onlinePannel->gameObject, MenuSlides::kModePanelOutX,
                          MenuSlides::kSeconds);
    tween::AnchorPosX(levlePannel->gameObject, MenuSlides::kLevelPanelInX, MenuSlides::kSeconds)
        .SetEase(Ease::OutBounce);
}

void MenuUIManager::JoinRoom() {
    GameManager* gm = GameManager::Instance();
    gm->gameMode = GameMode::ONLINE;
    gm->bOnlineJoin = true;
    // Emptied so that a room from an earlier game is not carried into the joining scene.
    gm->onlineRoom.clear();
    PlaySound(Clip::btnClick);
    const char* scene = ModeScene(GameMode::ONLINE);
    if (Engine::Get().HasScene(scene))
        Engine::Get().LoadScene(scene);
}

bool MenuUIManager::OnBack() {
    // Both flags are set as a slide begins, so the back key already works while the panel is still
    // moving.
    if (!bLevelPanelIn && !bOnlinePanelIn)
        return false;
    BackButton();
    return true;
}

// Returns to the mode panel from wherever the player is: after CreateRoom it does not stop at the
// online panel. Every panel is sent to its resting place, whether or not it was in.
void MenuUIManager::BackButton() {
    bLevelPanelIn = false;
    bOnlinePanelIn = false;
    if (onlinePannel) {
        // CreateRoom sends this panel off to the left; from either side it ends at the right,
        // where OnlineChoice expects it.
        tween::AnchorPosX(onlinePannel->gameObject, MenuSlides::kLevelPanelOutX,
                          MenuSlides::kSeconds);
    }
    tween::AnchorPosX(modePannel->gameObject, MenuSlides::kModePanelInX, MenuSlides::kSeconds)
        .SetEase(Ease::OutBounce);
    tween::AnchorPosX(levlePannel->gameObject, MenuSlides::kLevelPanelOutX, MenuSlides::kSeconds);
    tween::AnchorPosY(backBtn->gameObject, MenuSlides::kBackButtonOutY, MenuSlides::kSeconds);
    if (playersBtn)
        tween::AnchorPosY(playersBtn->gameObject, MenuSlides::kBackButtonOutY,
                          MenuSlides::kSeconds);
}

std::string MenuUIManager::PlayersLabel(int players) {
    // TRANSLATORS: how many share the screen in Multi, 2 to 4.
    return TrFormat("{0} players", {std::to_string(players)});
}

void MenuUIManager::ShowPlayers() {
    if (!playersBtn)
        return;
    if (auto* label = playersBtn->gameObject->GetComponentInChildren<Text>())
        label->text = PlayersLabel(GameManager::Instance()->multiPlayers);
}

void MenuUIManager::PlayersButton() {
    GameManager* gm = GameManager::Instance();
    // 2 gives 3, 3 gives 4, and 4 or more wraps to 2. The max lifts a stored value that is too
    // low: 0 gives max(2, 1) = 2.
    gm->multiPlayers = gm->multiPlayers >= 4 ? 2 : std::max(2, gm->multiPlayers + 1);
    PlaySound(Clip::btnClick);
    ShowPlayers();
}

void MenuUIManager::InGame() {
    GameManager* gm = GameManager::Instance();
    const std::string& name = ClickedControl();
    if (name == "EasyLevelBtn")
        gm->gameLevel = GameLevel::EASY;
    if (name == "NormalLevelBtn")
        gm->gameLevel = GameLevel::NORMAL;
    if (name == "HardLevelBtn")
        gm->gameLevel = GameLevel::HARD;
    // Picking a level belongs to making a room, so a game started from here is not a join.
    if (gm->gameMode == GameMode::ONLINE)
        gm->bOnlineJoin = false;
    const char* scene = ModeScene(gm->gameMode);
    // The state changes only with a scene to go to; a mode without one stays on the menu.
    if (scene && Engine::Get().HasScene(scene))
        gm->sceneState = GameScene::INGAME;
    PlaySound(Clip::btnClick);
    if (scene)
        Engine::Get().LoadScene(scene);
}

void MenuUIManager::ClickSubBtn() {
    const std::string& name = ClickedControl();
    if (name == "RecordBtn") {
        PlaySound(Clip::subMenu);
        if (popupRecord)
            popupRecord->SetActive(true);
    } else if (name == "RankBtn") {
        PlaySound(Clip::subMenu);
        // Without a games service the button just makes its sound.
        if (GamesService* games = GameManager::Instance()->GPGSinstance)
            games->ShowLeaderBoard();
    } else if (name == "ShopBtn") {
        // A build without the shop scene keeps the menu as it is.
        if (Engine::Get().HasScene("Shop"))
            Engine::Get().LoadScene("Shop");
        PlaySound(Clip::subMenu);
    } else if (name == "SettingBtn") {
        PlaySound(Clip::subMenu);
        if (popupSetting)
            popupSetting->SetActive(true);
    }
}

void MenuUIManager::StartTutorial() {
    // The tutorial uses the Classic scene, so the state is set before the load to tell it from an
    // ordinary game.
    GameManager::Instance()->sceneState = GameScene::TUTORIAL;
    Engine::Get().LoadScene("ClassicMode");
}

std::vector<RequiredRef> MenuUIManager::RequiredRefs() const {
    return {{"levlePannel", levlePannel},
            {"modePannel", modePannel},
            {"classicMode", classicMode},
            {"comboMode", comboMode},
            {"multiMode", multiMode},
            {"onlineMode", onlineMode},
            {"onlinePannel", onlinePannel},
            {"createRoomBtn", createRoomBtn},
            {"joinRoomBtn", joinRoomBtn},
            {"easyMode", easyMode},
            {"nomalMode", nomalMode},
            {"hardMode", hardMode},
            {"backBtn", backBtn},
            {"playersBtn", playersBtn},
            {"recordBtn", recordBtn},
            {"rankBtn", rankBtn},
            {"shopBtn", shopBtn},
            {"settingBtn", settingBtn},
            {"tutorialMode", tutorialMode},
            {"tutorialPanel", tutorialPanel},
            {"tutorialModeExplain", tutorialModeExplain},
            {"tutorialHand", tutorialHand},
            {"tutorialBtn", tutorialBtn},
            {"popupRecord", popupRecord},
            {"popupSetting", popupSetting},
            {"tutorialText", tutorialText}};
}

// Reads "touchAble=1" while the next touch would close the guidance.
std::string MenuUIManager::Report() const {
    return std::string("touchAble=") + (bTouchAble ? "1" : "0");
}

}  // namespace om
