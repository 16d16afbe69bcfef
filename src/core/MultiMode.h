#pragma once

#include "core/Board.h"

namespace om {

// Two players on one screen, each with a pile; the game ends when the deck is used up.
class MultiMode : public Board {
  public:
    using Board::Board;

    void ComposeStage() override;
    void PlayerTakeCard() override;
    // Player two takes the centre card onto the other pile.
    void Player2TakeCard();
};

}  // namespace om
