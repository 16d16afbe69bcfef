#pragma once

#include "core/Board.h"

namespace om {

// Player one against the computer opponent; the game ends when the deck is used up.
class ClassicMode : public Board {
  public:
    using Board::Board;

    void ComposeStage() override;
    void PlayerTakeCard() override;
};

}  // namespace om
