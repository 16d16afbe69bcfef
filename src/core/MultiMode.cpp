#include "core/MultiMode.h"

#include "platform/scene/Log.h"

namespace om {

void MultiMode::ComposeStage() {
    DebugLog("MultiMode");
    ShuffleCard();
    SetPlayerCard();
    // Player two's opening card goes through the computer's step, so it starts no combo.
    SetEnemyCard();
    SetDummyCard();
}

void MultiMode::PlayerTakeCard() {
    if (!HasCentreCard())
        return;
    SetPlayerCard();
    ShowNextOrEnd();
}

void MultiMode::Player2TakeCard() {
    if (!HasCentreCard())
        return;
    SetPlayer2Card();
    ShowNextOrEnd();
}

}  // namespace om
