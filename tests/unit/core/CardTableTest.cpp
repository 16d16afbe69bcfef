#include "core/CardTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/DummyCardInfo.h"
#include "platform/scene/Random.h"

namespace om {
namespace {

int Shared(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    int shared = 0;
    for (int32_t x : a)
        shared += static_cast<int>(std::count(b.begin(), b.end(), x));
    return shared;
}

// The server's game: one pile per player, an opening card each, then takes until the deck is
// gone.
TEST(CardTableTest, EightPilesPlayTheDeckOut) {
    Deck deck = DummyCardInfo::TableOf(GameLevel::EASY);
    Random rng(7);
    CardTable::Shuffle(deck, rng);
    CardTable table(deck, 8);
    for (int p = 0; p < 8; ++p)
        table.Give(p);
    EXPECT_EQ(table.Centre(), 8);
    EXPECT_EQ(table.Left(), 13);
    for (int p = 0; p < 8; ++p) {
        EXPECT_EQ(table.PileAt(p).count, 1);
        EXPECT_EQ(table.PileAt(p).combo, 0);
        EXPECT_EQ(table.PileAt(p).top, deck.Row(p));
        // Any two cards share one icon: exactly one icon of each top card is on the centre.
        int matches = 0;
        for (int32_t icon : table.PileAt(p).top)
            matches += table.CentreShows(icon) ? 1 : 0;
        EXPECT_EQ(matches, 1);
        EXPECT_EQ(Shared(table.PileAt(p).top, table.CentreCard()), 1);
    }
    int taken = 0;
    while (table.HasCentreCard()) {
        const std::vector<int32_t> centre = table.CentreCard();
        table.Take(taken % 3);
        EXPECT_EQ(table.PileAt(taken % 3).top, centre);
        ++taken;
    }
    EXPECT_EQ(taken, 13);
    EXPECT_TRUE(table.IsUsedUp());
    EXPECT_EQ(table.Left(), 0);
    EXPECT_TRUE(table.CentreCard().empty());
    EXPECT_EQ(table.PileAt(0).count, 1 + 5);
    EXPECT_EQ(table.PileAt(0).combo, 5);
    EXPECT_EQ(table.PileAt(2).count, 1 + 4);
    // Nothing more happens once the deck is gone.
    table.Take(0);
    table.Give(1);
    EXPECT_EQ(table.PileAt(0).count, 6);
    EXPECT_EQ(table.PileAt(1).count, 5);
    EXPECT_FALSE(table.CentreShows(deck.At(0, 0)));
}

TEST(CardTableTest, ATakeOntoAnEmptyPileStartsNoCombo) {
    Deck deck = DummyCardInfo::TableOf(GameLevel::NORMAL);
    CardTable table(deck, 2);
    EXPECT_EQ(table.PileAt(0).top, std::vector<int32_t>(6, 0));
    table.Take(0);
    table.Take(0);
    table.Take(1);
    EXPECT_EQ(table.PileAt(0).combo, 1);
    EXPECT_EQ(table.PileAt(1).combo, 0);
    table.ResetCombo(0);
    EXPECT_EQ(table.PileAt(0).combo, 0);
    EXPECT_EQ(table.PileAt(0).count, 2);
}

}  // namespace
}  // namespace om
