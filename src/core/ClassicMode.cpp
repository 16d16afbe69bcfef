#include "core/ClassicMode.h"

#include "platform/scene/Log.h"

namespace om {

ClassicMode::ClassicMode(GameObject* cardBack, GameObject* icon, GameObject* dummy,
                         GameObject* player, GameObject* enemy, GameObject* guide, GameObject* hand)
    : Board(cardBack, icon, dummy, player, enemy, guide, hand) {
    DebugLog("ClassicMode");
}

void ClassicMode::ComposeStage() {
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
