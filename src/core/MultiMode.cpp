#include "core/MultiMode.h"

#include "platform/scene/Log.h"

namespace om {

MultiMode::MultiMode(GameObject* cardBack, GameObject* icon, GameObject* dummy, GameObject* player,
                     GameObject* enemy, GameObject* guide, GameObject* hand)
    : Board(cardBack, icon, dummy, player, enemy, guide, hand) {
    DebugLog("MultiMode");
}

void MultiMode::ComposeStage() {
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
