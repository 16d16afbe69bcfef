#pragma once

#include <vector>

#include "core/Board.h"

namespace om {

// Two to four players on one screen, each with a pile; the game ends when the deck is used
// up. Players one and two use the board's own two piles; a third and a fourth get a pile of
// their own with the same rules: each take raises that player's combo, the opening card
// does not.
class MultiMode : public Board {
  public:
    static constexpr int kMaxPlayers = 4;

    using Board::Board;
    // morePiles: the piles of players three and four, as many as there are.
    MultiMode(GameObject* cardBackTemplate, GameObject* iconTemplate, GameObject* dummyContainer,
              GameObject* playerContainer, GameObject* enemyContainer, GameObject* touchGuide,
              GameObject* tutorialHand, const std::vector<GameObject*>& morePiles);

    void ComposeStage() override;
    void PlayerTakeCard() override;
    // Player two takes the centre card onto the other pile.
    void Player2TakeCard();
    // Player 1 to Players() takes the centre card onto their pile.
    void TakeCardFor(int player);
    // Besides the board's counts: how many played, and the piles of players three and four.
    void GameOverRecord() const override;

    int Players() const { return 2 + static_cast<int>(seats.size()); }
    // Per player, 1 to Players(); 0 or empty for any other number.
    int CardCntOf(int player) const;
    int ComboOf(int player) const;
    const std::vector<int32_t>& CardOf(int player) const;
    std::vector<GameObject*> CardObjOf(int player) const;

  private:
    // The pile of player three or four: table pile player - 1, shown in its own container.
    struct Seat {
        Ref<GameObject> container;
        std::vector<Ref<GameObject>> cardObj;
    };
    const Seat* SeatOf(int player) const;
    // Deals the centre card onto player three's or four's pile; the opening card, dealt onto
    // an empty pile, raises no combo.
    void SetSeatCard(int player);

    std::vector<Seat> seats;
};

}  // namespace om
