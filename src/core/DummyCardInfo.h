#pragma once

#include "core/Deck.h"
#include "core/GameEnums.h"

namespace om {

// Holds the deck of one board: a fresh copy of the fixed table of the current level.
class DummyCardInfo {
  public:
    DummyCardInfo() = default;

    // Copies the table of the game manager's level; any other level leaves the deck as it was.
    void SetGameCard();

    const Deck& GameCard() const { return gameCard; }
    // The board shuffles this very table in place; it keeps no copy of its own.
    Deck& GameCard() { return gameCard; }

    // A copy of the fixed table of a level; empty for a level that has no deck.
    static Deck TableOf(GameLevel level);

  private:
    Deck gameCard;
};

}  // namespace om
