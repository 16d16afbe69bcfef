#pragma once

#include <cstdint>
#include <vector>

#include "core/Deck.h"

namespace om {

class Random;

// The cards of one game without their pictures: the deck dealt in row order, the centre card
// (always deck row Centre()) and any number of piles, each with its top card, its count and
// its combo. The board plays it with two piles and shows it; the game server plays it with
// one pile per player. The deck belongs to whoever made the table and must outlive it.
class CardTable {
  public:
    struct Pile {
        std::vector<int32_t> top;  // icon numbers in slot order; zeros before the first card
        int32_t count = 0;
        int32_t combo = 0;
    };

    CardTable() = default;
    CardTable(Deck& deck, int pileCount);

    // Sattolo's shuffle of the rows: every card ends up in another row, slot order untouched.
    static void Shuffle(Deck& deck, Random& rng);

    // Row of the centre card; equals the number of cards dealt since the start (or since the
    // deck last started over).
    int32_t Centre() const { return centre; }
    int32_t CardCount() const { return deck ? deck->Rows() : 0; }
    int32_t SlotCount() const { return deck ? deck->Cols() : 0; }
    // Cards not yet dealt, the centre card included.
    int32_t Left() const { return left; }
    bool HasCentreCard() const { return centre >= 0 && centre < CardCount(); }
    // After the last card: no centre card any more.
    bool IsUsedUp() const { return centre == CardCount(); }
    std::vector<int32_t> CentreCard() const;
    // Whether the centre card shows that icon; false when there is none.
    bool CentreShows(int32_t icon) const;

    int PileCount() const { return static_cast<int>(piles.size()); }
    const Pile& PileAt(int pile) const { return piles[static_cast<size_t>(pile)]; }

    // A player takes the centre card: it becomes the pile's top card, and the take raises the
    // pile's combo unless the pile was empty. The next card comes to the centre.
    void Take(int pile);
    // The centre card goes onto a pile without raising its combo: an opening card, or a take
    // by the computer opponent.
    void Give(int pile);
    void ResetCombo(int pile) { piles[static_cast<size_t>(pile)].combo = 0; }
    // The deck starts again from its first row, in the same order (an endless game).
    void StartOver() { centre = 0; }

  private:
    void DealTo(int pile);

    Deck* deck = nullptr;
    int32_t centre = 0;
    int32_t left = 0;
    std::vector<Pile> piles;
};

}  // namespace om
