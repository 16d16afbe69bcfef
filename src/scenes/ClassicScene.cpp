// The Classic scene: the player's pile at the bottom, the computer's at the top, the centre
// card between; and the tutorial set for the guided first game.
#include "platform/scene/Engine.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/StageLayout.h"
#include "scenes/Style.h"
#include "stage/ClassicStageController.h"

namespace om {

void BuildClassicScene(Engine& engine) {
    auto* stage = engine.CreateObject("ClassicStage")->AddComponent<ClassicStageController>();
    StageLayout parts = BuildStage(engine, stage, ClassicStage());

    // The tutorial set: a guide box that slides in from the left over the computer's pile,
    // and a cover that fades in at the end.
    GameObject* set = engine.CreateObject("TutorialSet", parts.canvas);
    GameObject* guide = layout::Card(set, "TutorTextGuide",
                                     {.position = {-1216, 640}, .size = {1000, 330}, .radius = 48});
    guide->GetComponent<Image>()->raycastTarget = false;
    // Each new text slides in from the left inside the box.
    guide->AddComponent<RectMask>();
    ui::Label(guide, "GuideText",
              {.size = {920, 290}, .fontSize = 54, .color = style::kInk, .bold = true});
    stage->tutorTextGuide = guide->GetComponent<Image>();
    GameObject* cover = ui::Panel(
        set, "Cover",
        {.size = ui::kCanvasSize, .color = Color::Rgba8(20, 12, 50, 0), .raycastTarget = false});
    stage->panel = cover->GetComponent<Image>();
    stage->tutorialSet = set;
    set->SetActive(false);
}

}  // namespace om
