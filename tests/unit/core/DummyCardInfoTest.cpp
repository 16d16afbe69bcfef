/*
 * Checks the decks that DummyCardInfo fills in for each game level and the row shuffle that
 * Board::ShuffleCard applies to a deck. The table kLevelDecks feeds both halves: first every
 * filled deck is compared with its size, fingerprint and quoted rows, then copies of the same
 * decks are shuffled to show that whole rows move and nothing inside them does. The level comes
 * from the fixture's game manager, so a test sets gameLevel before it calls SetGameCard.
 */
#include "core/DummyCardInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/Board.h"
#include "unit/core/CoreFixture.h"

namespace om {
namespace {

using testing::CoreFixture;

// Counts equal pairs, so an icon held twice by both rows would add 4. The result is the number of
// shared icons only if neither row repeats one, which ExpectPlaneDeck checks on its own.
int SharedIcons(const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
    int shared = 0;
    for (int32_t x : a)
        shared += static_cast<int>(std::count(b.begin(), b.end(), x));
    return shared;
}

// The rules every deck lives by, whatever its row order.
void ExpectPlaneDeck(const Deck& deck, int cards, int slots) {
    // A failed ASSERT leaves only this helper, before the loops read rows by the expected counts;
    // the calling test carries on.
    ASSERT_EQ(deck.Rows(), cards);
    ASSERT_EQ(deck.Cols(), slots);
    std::map<int32_t, int> cardsShowing;
    for (int r = 0; r < cards; ++r) {
        std::vector<int32_t> row = deck.Row(r);
        std::set<int32_t> distinct(row.begin(), row.end());
        EXPECT_EQ(distinct.size(), static_cast<size_t>(slots))
            << "card " << r << " repeats an icon";
        for (int32_t icon : row) {
            EXPECT_GE(icon, 1) << "card " << r;
            EXPECT_LE(icon, cards) << "card " << r;
            ++cardsShowing[icon];
        }
        // Looking only at earlier rows visits each pair once: 21 cards make 21 * 20 / 2 = 210
        // pairs.
        for (int other = 0; other < r; ++other) {
            EXPECT_EQ(SharedIcons(row, deck.Row(other)), 1) << "cards " << other << " and " << r;
        }
    }
    // With 21 cards of 5 slots the 105 entries must spread evenly, each of the 21 icons showing on
    // 5 cards.
    EXPECT_EQ(cardsShowing.size(), static_cast<size_t>(cards));
    for (auto [icon, count] : cardsShowing)
        EXPECT_EQ(count, slots) << "icon " << icon;
}

// FNV-1a over the icons in row and slot order: any changed, moved or swapped icon shows.
uint64_t Fingerprint(const Deck& deck) {
    uint64_t h = 1469598103934665603ull;
    for (int r = 0; r < deck.Rows(); ++r) {
        for (int s = 0; s < deck.Cols(); ++s) {
            // The XOR comes before the multiplication, which wraps modulo 2^64, so an icon's
            // effect depends on its place. The expected fingerprints hold only for this order of
            // steps.
            h ^= static_cast<uint64_t>(deck.At(r, s));
            h *= 1099511628211ull;
        }
    }
    return h;
}

// The sizes belong together: cards = slots * (slots - 1) + 1, as in 5 * 4 + 1 = 21, 6 * 5 + 1 = 31
// and 8 * 7 + 1 = 57.
struct LevelDeck {
    GameLevel level;
    int cards;
    int slots;
    // Computed from the published tables, apart from this code.
    uint64_t fingerprint;
    // Rows quoted from the tables, to catch a row copied in the wrong slot order.
    std::vector<std::pair<int, std::vector<int32_t>>> quoted;
};

// Quoted row numbers count from 0, so row 20 is the last of the 21 EASY cards.
const LevelDeck kLevelDecks[] = {
    {GameLevel::EASY,
     21,
     5,
     0xcd0a9810da764578ull,
     {{0, {1, 2, 3, 4, 5}}, {3, {4, 20, 12, 17, 6}}, {20, {1, 18, 19, 20, 21}}}},
    {GameLevel::NORMAL,
     31,
     6,
     0x61aa9fe5523e2961ull,
     {{0, {1, 2, 3, 4, 5, 6}}, {5, {31, 27, 28, 29, 30, 1}}, {30, {6, 11, 15, 19, 23, 27}}}},
    {GameLevel::HARD,
     57,
     8,
     0xcc2a266ce62fa367ull,
     {{0, {1, 2, 3, 4, 5, 6, 7, 8}},
      {7, {57, 51, 52, 53, 54, 55, 56, 1}},
      {41, {37, 52, 18, 29, 33, 6, 48, 14}},
      {56, {45, 15, 21, 27, 33, 39, 8, 51}}}},
};

class DummyCardInfoTest : public CoreFixture {};

TEST_F(DummyCardInfoTest, EachLevelGetsItsPlaneDeckWithRowsInTableOrder) {
    for (const LevelDeck& c : kLevelDecks) {
        SCOPED_TRACE(static_cast<int>(c.level));
        gameManager->gameLevel = c.level;
        DummyCardInfo holder;
        EXPECT_TRUE(holder.GameCard().Empty());
        holder.SetGameCard();
        ExpectPlaneDeck(holder.GameCard(), c.cards, c.slots);
        EXPECT_EQ(Fingerprint(holder.GameCard()), c.fingerprint);
        // A fingerprint only tells that something differs; a quoted row shows where.
        for (const auto& [row, icons] : c.quoted) {
            EXPECT_EQ(holder.GameCard().Row(row), icons) << "row " << row;
        }
    }
}

TEST_F(DummyCardInfoTest, LevelWithoutDeckLeavesTheTableAsItWas) {
    DummyCardInfo fresh;
    gameManager->gameLevel = GameLevel::TUTORIAL;
    fresh.SetGameCard();
    EXPECT_TRUE(fresh.GameCard().Empty());

    // The empty holder alone would not notice a SetGameCard that clears the deck, so a filled one
    // has to keep its NORMAL cards as well.
    DummyCardInfo filled;
    gameManager->gameLevel = GameLevel::NORMAL;
    filled.SetGameCard();
    for (GameLevel other :
         {GameLevel::TUTORIAL, static_cast<GameLevel>(-1), static_cast<GameLevel>(7)}) {
        gameManager->gameLevel = other;
        filled.SetGameCard();
        EXPECT_EQ(filled.GameCard(), DummyCardInfo::TableOf(GameLevel::NORMAL));
    }
}

TEST_F(DummyCardInfoTest, HoldersOwnSeparateCopiesOfTheFixedTable) {
    gameManager->gameLevel = GameLevel::EASY;
    DummyCardInfo first, second;
    first.SetGameCard();
    second.SetGameCard();
    // Shuffles the holder's own deck in place. The inequality below cannot fail by chance, because
    // a shuffle leaves no row where it was.
    Board::ShuffleCard(first.GameCard());
    EXPECT_NE(first.GameCard(), DummyCardInfo::TableOf(GameLevel::EASY));
    EXPECT_EQ(second.GameCard(), DummyCardInfo::TableOf(GameLevel::EASY));

    // Filling again starts from the fixed table, not from the shuffled one.
    first.SetGameCard();
    EXPECT_EQ(first.GameCard(), DummyCardInfo::TableOf(GameLevel::EASY));
}

class ShuffleCardTest : public CoreFixture {};

TEST_F(ShuffleCardTest, MovesEveryCardKeepsEachRowAndTheSharedIconRule) {
    for (const LevelDeck& c : kLevelDecks) {
        SCOPED_TRACE(static_cast<int>(c.level));
        const Deck table = DummyCardInfo::TableOf(c.level);
        for (int round = 0; round < 20; ++round) {
            // Each round starts from the table again, so rows are compared with their fixed places
            // and not with those of the round before.
            Deck deck = table;
            Board::ShuffleCard(deck);
            ExpectPlaneDeck(deck, c.cards, c.slots);
            // Equal multisets mean the same rows the same number of times, each with its slots in
            // the old order; only the order of the rows is free.
            std::multiset<std::vector<int32_t>> before, after;
            for (int r = 0; r < c.cards; ++r) {
                EXPECT_NE(deck.Row(r), table.Row(r)) << "row " << r << " kept its card";
                before.insert(table.Row(r));
                after.insert(deck.Row(r));
            }
            EXPECT_EQ(before, after) << "rows lost, doubled or reordered inside";
        }
    }
}

TEST_F(ShuffleCardTest, ResultIsOneCycleThroughAllRows) {
    Deck deck(9, 1);
    for (int r = 0; r < 9; ++r)
        deck.At(r, 0) = r;
    for (int round = 0; round < 50; ++round) {
        Deck shuffled = deck;
        Board::ShuffleCard(shuffled);
        // Follow where each row's card came from; a single cycle visits all nine.
        int row = 0, steps = 0;
        do {
            // Each row holds its own index at first, so the value found here is the row the card
            // came from. A shorter cycle such as 0, 1, 2, 0 would stop at 3 steps, and a walk that
            // never returns to 0 stops at 10.
            row = shuffled.At(row, 0);
            ++steps;
        } while (row != 0 && steps <= 9);
        EXPECT_EQ(steps, 9);
    }
}

TEST_F(ShuffleCardTest, ThreeRowsReachBothCyclicOrdersAndNothingElse) {
    std::map<std::vector<int32_t>, int> seen;
    for (int round = 0; round < 400; ++round) {
        Deck deck(3, 1);
        for (int r = 0; r < 3; ++r)
            deck.At(r, 0) = r;
        Board::ShuffleCard(deck);
        ++seen[{deck.At(0, 0), deck.At(1, 0), deck.At(2, 0)}];
    }
    ASSERT_EQ(seen.size(), 2u);
    // Each order is expected about 200 times in 400 rounds with a standard deviation of 10, so 150
    // leaves a margin of five deviations.
    EXPECT_GT(seen[(std::vector<int32_t>{1, 2, 0})], 150);
    EXPECT_GT(seen[(std::vector<int32_t>{2, 0, 1})], 150);
}

TEST_F(ShuffleCardTest, TwoRowsAlwaysSwapSlotBySlot) {
    for (int round = 0; round < 10; ++round) {
        Deck deck(2, 3);
        for (int s = 0; s < 3; ++s) {
            // The tens tell the row and the units the slot, so a card that lost its slot order
            // would show.
            deck.At(0, s) = 10 + s;
            deck.At(1, s) = 20 + s;
        }
        Board::ShuffleCard(deck);
        EXPECT_EQ(deck.Row(0), (std::vector<int32_t>{20, 21, 22}));
        EXPECT_EQ(deck.Row(1), (std::vector<int32_t>{10, 11, 12}));
    }
}

TEST_F(ShuffleCardTest, DecksOfOneRowOrNoneDrawNothing) {
    for (int rows : {0, 1}) {
        Deck deck(rows, 4);
        for (int s = 0; s < 4 && rows == 1; ++s)
            deck.At(0, s) = s + 1;
        const Deck before = deck;
        // Seeding, shuffling and drawing must give the same number as seeding and drawing alone; a
        // single draw inside the shuffle would shift the sequence.
        engine->Rng().Seed(99);
        Board::ShuffleCard(deck);
        const int next = engine->Rng().Range(0, 1 << 30);
        engine->Rng().Seed(99);
        EXPECT_EQ(next, engine->Rng().Range(0, 1 << 30)) << rows << " rows drew a number";
        EXPECT_EQ(deck, before);
    }
}

}  // namespace
}  // namespace om
