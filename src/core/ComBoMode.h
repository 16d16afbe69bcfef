#pragma once

#include "core/Board.h"

namespace om {

// Player one alone against the countdown; the deck starts over without end.
class ComBoMode : public Board {
  public:
    ComBoMode(GameObject* cardBackTemplate, GameObject* iconTemplate, GameObject* dummyContainer,
              GameObject* playerContainer, GameObject* enemyContainer, GameObject* touchGuide,
              GameObject* tutorialHand);

    void ComposeStage() override;
    void PlayerTakeCard() override;
};

}  // namespace om
