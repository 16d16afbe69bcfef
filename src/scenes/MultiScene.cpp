// The Multi scene: player one's pile at the bottom, player two's at the top turned to face
// them, the centre card between; a third player's on the left and a fourth's on the right,
// each turned to their edge.
#include <algorithm>

#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Text.h"
#include "scenes/SceneLayouts.h"
#include "scenes/StageLayout.h"
#include "stage/MultiStageController.h"

namespace om {

void BuildMultiScene(Engine& engine) {
    auto* stage = engine.CreateObject("MultiStage")->AddComponent<MultiStageController>();
    const GameManager* gm = GameManager::Instance();
    const int players = std::clamp(gm ? gm->multiPlayers : 2, 2, 4);
    StageLayout parts = BuildStage(engine, stage, MultiStage(players));
    for (GameObject* pile : parts.morePiles)
        stage->morePiles.push_back(pile);
    for (Text* counter : parts.moreCounters)
        stage->moreCardCntTexts.push_back(counter);
}

}  // namespace om
