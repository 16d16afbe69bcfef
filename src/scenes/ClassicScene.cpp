// The Classic scene: the player's pile at the bottom, the computer's at the top, the centre
// card between; and the tutorial set for the guided first game.
#include "platform/Engine.h"
#include "platform/UiFactory.h"
#include "scenes/SceneLayouts.h"
#include "scenes/StageLayout.h"
#include "scenes/Style.h"
#include "stage/ClassicStageController.h"

namespace om {

void BuildClassicScene(Engine& engine) {
    auto* stage = engine.CreateObject("ClassicStage")->AddComponent<ClassicStageController>();
    StageLayout layout = BuildStage(engine, stage, "Player", "Com", "COM");

    // The tutorial set: a guide box that slides in from the left over the computer's pile,
    // and a cover that fades in at the end.
    GameObject* set = engine.CreateObject("TutorialSet", layout.canvas);
    GameObject* guide = ui::Panel(set, "TutorTextGuide", {-1216, 640}, {1000, 330}, style::kPanel,
                                  Image::Shape::RoundRect, 48);
    guide->GetComponent<Image>()->raycastTarget = false;
    ui::Label(guide, "GuideText", {0, 0}, {920, 290}, "", 54, style::kInk, Text::Align::Center,
              true);
    stage->tutorTextGuide = guide->GetComponent<Image>();
    GameObject* cover = ui::Panel(set, "Cover", {0, 0}, {1080, 1920}, Color::Rgba8(20, 12, 50, 0));
    cover->GetComponent<Image>()->raycastTarget = false;
    stage->panel = cover->GetComponent<Image>();
    stage->tutorialSet = set;
    set->SetActive(false);
}

}  // namespace om
