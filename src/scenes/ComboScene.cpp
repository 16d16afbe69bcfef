// The Combo scene: the player's pile at the bottom, the centre card, and the countdown bar
// with its seconds at the top, where the opponent's pile lies in the other modes.
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SceneLayouts.h"
#include "scenes/StageLayout.h"
#include "stage/ComboStageController.h"

namespace om {

void BuildComboScene(Engine& engine) {
    auto* stage = engine.CreateObject("ComboStage")->AddComponent<ComboStageController>();
    StageLayout parts = BuildStage(engine, stage, ComboStage());
    stage->countTimeBar = parts.countTimeBar;
    stage->countTimeText = parts.countTimeText;
}

}  // namespace om
