#include "core/ComBoMode.h"

#include "platform/scene/Log.h"

namespace om {

void ComBoMode::ComposeStage() {
    DebugLog("ComBoMode");
    ShuffleCard();
    SetPlayerCard();
    SetDummyCard();
}

void ComBoMode::PlayerTakeCard() {
    if (!HasCentreCard())
        return;
    SetPlayerCard();
    if (table.IsUsedUp()) {
        // Same shuffled order again; the countdown, not the deck, ends this game.
        DebugLog("콤보모드 무한반복!!!");
        table.StartOver();
    }
    DummyCardImageChange();
}

}  // namespace om
