#pragma once

#include "core/Board.h"

namespace om {

// Player one alone against the countdown; the deck starts over without end.
class ComBoMode : public Board {
  public:
    using Board::Board;

    void ComposeStage() override;
    void PlayerTakeCard() override;
};

}  // namespace om
