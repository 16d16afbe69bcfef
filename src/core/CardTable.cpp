/*
 * Keeps the card state of a game as an index into a deck it does not own. Take and Give both move
 * the centre row onto a pile through DealTo and differ only in the combo; without a centre card
 * they do nothing.
 */
#include "core/CardTable.h"

#include "platform/scene/Random.h"

namespace om {

CardTable::CardTable(Deck& table, int pileCount)
    : deck(&table), left(table.Rows()), piles(static_cast<size_t>(pileCount)) {
    for (Pile& pile : piles)
        pile.top.assign(static_cast<size_t>(table.Cols()), 0);
}

void CardTable::Shuffle(Deck& deck, Random& rng) {
    const int n = deck.Rows();
    for (int i = 0; i < n - 1; ++i) {
        // Drawing only above i makes the new order one cycle through every row.
        int r = rng.Range(i + 1, n);
        deck.SwapRows(i, r);
    }
}

std::vector<int32_t> CardTable::CentreCard() const {
    if (!HasCentreCard())
        return {};
    return deck->Row(centre);
}

bool CardTable::CentreShows(int32_t icon) const {
    if (!HasCentreCard())
        return false;
    for (int s = 0; s < deck->Cols(); ++s) {
        if (deck->At(centre, s) == icon)
            return true;
    }
    return false;
}

// Does not check for a centre card itself; Take and Give do so first.
void CardTable::DealTo(int pile) {
    piles[static_cast<size_t>(pile)].top = deck->Row(centre);
    ++centre;
    --left;
}

void CardTable::Take(int pile) {
    if (!HasCentreCard())
        return;
    Pile& p = piles[static_cast<size_t>(pile)];
    // Read before the count goes up: the first take onto an empty pile ends at count 1, combo 0,
    // the second at count 2, combo 1.
    const bool hadCard = p.count > 0;
    DealTo(pile);
    if (hadCard)
        ++p.combo;
    ++p.count;
}

void CardTable::Give(int pile) {
    if (!HasCentreCard())
        return;
    DealTo(pile);
    ++piles[static_cast<size_t>(pile)].count;
}

}  // namespace om
