/*
 * Runs the two-pile game: the shuffle comes before any deal, and a take without a centre card is
 * ignored.
 */
#include "core/ClassicMode.h"

#include "platform/scene/Log.h"

namespace om {

void ClassicMode::ComposeStage() {
    DebugLog("ClassicMode");
    ShuffleCard();
    SetPlayerCard();
    SetEnemyCard();
    SetDummyCard();
}

void ClassicMode::PlayerTakeCard() {
    if (!HasCentreCard())
        return;
    SetPlayerCard();
    ShowNextOrEnd();
}

}  // namespace om
