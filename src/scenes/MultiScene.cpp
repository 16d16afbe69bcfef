// The Multi scene: player one's pile at the bottom, player two's at the top turned to face
// them, the centre card between.
#include "platform/scene/Engine.h"
#include "scenes/SceneLayouts.h"
#include "scenes/StageLayout.h"
#include "stage/MultiStageController.h"

namespace om {

void BuildMultiScene(Engine& engine) {
    auto* stage = engine.CreateObject("MultiStage")->AddComponent<MultiStageController>();
    BuildStage(engine, stage, MultiStage());
}

}  // namespace om
