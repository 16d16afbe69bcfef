/*
 * Checks the rules of the card table in its Classic, Combo and Multi modes: how a deal, a take and
 * the end of the deck change piles, counts and combos. Cards are rows of a shuffled deck, and
 * CurGameCardCnt is the row that lies in the centre. The opening deal hands the first rows to the
 * piles and the next one to the centre; a take gives the centre row to the taker and shows the row
 * after it. The tests therefore compare what the board holds and shows with rows of DummyCard. A
 * test that deals more than once calls FreshTable before each deal.
 */
#include "core/Board.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CardImage.h"
#include "core/ClassicMode.h"
#include "core/ComBoMode.h"
#include "core/MultiMode.h"
#include "unit/core/CoreFixture.h"

namespace om {
namespace {

using testing::CoreFixture;

enum class Mode { Classic, Combo, Multi };

class BoardTest : public CoreFixture {
  protected:
    // Dealt picks the mode at compile time, so this switch lets a table of cases choose it at run
    // time. The result is a plain Board; a caller that needs Player2TakeCard must cast, and may do
    // so only for Mode::Multi.
    std::unique_ptr<Board> DealtBoard(Mode mode, GameLevel level) {
        switch (mode) {
            case Mode::Classic:
                return Dealt<ClassicMode>(level);
            case Mode::Combo:
                return Dealt<ComBoMode>(level);
            case Mode::Multi:
                return Dealt<MultiMode>(level);
        }
        // Reached only by a value outside the enum, since each mode returns above. The callers do
        // not test for null.
        return nullptr;
    }

    // Reads the numbers from the icons on the table, not from the deck, so that comparing the
    // result with a deck row proves the centre was painted from that row, slot by slot.
    static std::vector<int32_t> CentreNumbers(const Board& board) {
        std::vector<int32_t> out;
        for (GameObject* icon : board.DummyCardObj()) {
            out.push_back(icon->GetComponent<CardImage>()->ImageNumber());
        }
        return out;
    }

    // Asks ImageCheck about each icon of the given card. A pile's top card and the centre card
    // share one icon, so a proper deal gives 1.
    static int MatchesOn(const Board& board, const std::vector<int32_t>& card) {
        int n = 0;
        for (int32_t icon : card)
            n += board.ImageCheck(icon) ? 1 : 0;
        return n;
    }

    // Everything a take or a touch could change.
    struct Snapshot {
        // The fields here and the values in Take must stand in the same order: neighbouring ints
        // that changed places would still compile and compare the wrong things.
        int cur, playerCnt, enemyCnt, dummyCnt, combo1, combo2, order;
        std::vector<int32_t> playerCard, enemyCard;
        size_t tweens, objects;
        bool gameOver;
        // Being defaulted, the comparison takes in a newly added field without further work.
        bool operator==(const Snapshot&) const = default;
    };
    // The two cards are stored as copies, so a snapshot does not follow the board when it changes
    // later. Tween and object counts are included because a wrongly started flight or a stray card
    // would show there even if the board's own counts stood still.
    Snapshot Take(const Board& b) const {
        size_t objects = 0;
        engine->ForEachObject([&](GameObject&) { ++objects; });
        return {b.CurGameCardCnt(),
                b.curPlayerCardCnt(),
                b.curEnemyCardCnt(),
                b.curDummyCardCnt(),
                b.curPlayer1ComboCnt(),
                b.curPlayer2ComboCnt(),
                b.PlayerOrderLayer(),
                b.PlayerCard(),
                b.EnemyCard(),
                engine->Tweens().Count(),
                objects,
                gameManager->isGameOver};
    }
};

// centreRow is the index of the centre card and also the number of cards already dealt to piles,
// so it equals playerCnt + enemyCnt: 1 + 1 = 2 in Classic and Multi, 1 + 0 = 1 in Combo.
struct OpeningCase {
    Mode mode;
    GameLevel level;
    int cards, slots, playerCnt, enemyCnt, centreRow;
};

TEST_F(BoardTest, OpeningDealOfEachModeAndLevel) {
    // Deck size follows from the slots on a card as slots * (slots - 1) + 1: 5 slots give 21
    // cards, 6 give 31 and 8 give 57.
    const OpeningCase cases[] = {
        {Mode::Classic, GameLevel::EASY, 21, 5, 1, 1, 2},
        {Mode::Classic, GameLevel::NORMAL, 31, 6, 1, 1, 2},
        {Mode::Classic, GameLevel::HARD, 57, 8, 1, 1, 2},
        {Mode::Multi, GameLevel::EASY, 21, 5, 1, 1, 2},
        {Mode::Multi, GameLevel::HARD, 57, 8, 1, 1, 2},
        {Mode::Combo, GameLevel::EASY, 21, 5, 1, 0, 1},
        {Mode::Combo, GameLevel::NORMAL, 31, 6, 1, 0, 1},
        {Mode::Combo, GameLevel::HARD, 57, 8, 1, 0, 1},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " level "
                                          << static_cast<int>(c.level));
        FreshTable();
        auto board = DealtBoard(c.mode, c.level);
        // The level's deck in its unshuffled order, to hold against the board's own.
        const Deck table = DummyCardInfo::TableOf(c.level);
        const Deck& deck = board->DummyCard();

        EXPECT_EQ(board->GameCardCnt(), c.cards);
        EXPECT_EQ(board->CardImageLength(), c.slots);
        EXPECT_EQ(board->CurGameCardCnt(), c.centreRow);
        EXPECT_EQ(board->curPlayerCardCnt(), c.playerCnt);
        EXPECT_EQ(board->curEnemyCardCnt(), c.enemyCnt);
        // The centre card still counts as undealt: Classic EASY has 21 - 2 = 19 left, the one on
        // show among them.
        EXPECT_EQ(board->curDummyCardCnt(), c.cards - c.centreRow);
        EXPECT_EQ(board->curPlayer1ComboCnt(), 0);
        EXPECT_EQ(board->curPlayer2ComboCnt(), 0);

        // The deck was shuffled before dealing: no card stayed in its row.
        for (int r = 0; r < c.cards; ++r)
            EXPECT_NE(deck.Row(r), table.Row(r)) << "row " << r;

        EXPECT_EQ(board->PlayerCard(), deck.Row(0));
        // Without an opponent the second pile's card is a row of zeros as long as a real card, not
        // an empty vector.
        EXPECT_EQ(board->EnemyCard(), c.enemyCnt ? deck.Row(1) : std::vector<int32_t>(c.slots, 0));
        EXPECT_EQ(CentreNumbers(*board), deck.Row(c.centreRow));
        EXPECT_EQ(MatchesOn(*board, board->PlayerCard()), 1);
        if (c.enemyCnt) {
            EXPECT_EQ(MatchesOn(*board, board->EnemyCard()), 1);
        }
        EXPECT_FALSE(gameManager->isGameOver);
    }
}

TEST_F(BoardTest, ImageCheckAnswersOnlyForTheCentreCardAndChangesNothing) {
    auto board = Dealt<ClassicMode>(GameLevel::NORMAL);
    const std::vector<int32_t> centre = board->DummyCard().Row(board->CurGameCardCnt());
    const Snapshot before = Take(*board);
    // The sweep covers 60 numbers, with -1 and 0 below the icons' range, while a NORMAL card has
    // six slots. At most six answers may be true.
    for (int icon = -1; icon <= 58; ++icon) {
        const bool shown = std::find(centre.begin(), centre.end(), icon) != centre.end();
        EXPECT_EQ(board->ImageCheck(icon), shown) << "icon " << icon;
    }
    EXPECT_EQ(Take(*board), before);
}

TEST_F(BoardTest, ClassicComboCountsTakesSinceTheComputersLastTake) {
    auto board = Dealt<ClassicMode>(GameLevel::EASY);
    struct Step {
        bool byPlayer;
        int combo;
    };
    // The player's run climbs to 3, the computer's take sets it back to 0, and the next player
    // take starts again at 1.
    const Step steps[] = {{true, 1}, {true, 2}, {true, 3}, {false, 0}, {true, 1}};
    for (const Step& s : steps) {
        if (s.byPlayer) {
            board->PlayerTakeCard();
        } else {
            board->ComTakeCard();
        }
        EXPECT_EQ(board->curPlayer1ComboCnt(), s.combo);
    }
    // Four player takes on top of the opening card make 5, one computer take makes 2. The centre
    // moved from row 2 by five takes to row 7, which leaves 21 - 7 = 14.
    EXPECT_EQ(board->curPlayerCardCnt(), 5);
    EXPECT_EQ(board->curEnemyCardCnt(), 2);
    EXPECT_EQ(board->CurGameCardCnt(), 7);
    EXPECT_EQ(board->curDummyCardCnt(), 14);
}

TEST_F(BoardTest, TakeMovesTheCentreRowOntoThePileAndShowsTheNextRow) {
    auto board = Dealt<ClassicMode>(GameLevel::HARD);
    // The opening deal used rows 0 and 1 for the piles and row 2 for the centre, so the player now
    // gets row 2, the computer row 3, and row 4 comes on show.
    const Deck& deck = board->DummyCard();
    board->PlayerTakeCard();
    EXPECT_EQ(board->PlayerCard(), deck.Row(2));
    EXPECT_EQ(CentreNumbers(*board), deck.Row(3));
    board->ComTakeCard();
    EXPECT_EQ(board->EnemyCard(), deck.Row(3));
    EXPECT_EQ(CentreNumbers(*board), deck.Row(4));
    EXPECT_EQ(board->PlayerCard(), deck.Row(2));
}

TEST_F(BoardTest, LastClassicTakeEndsTheGameAndRemovesTheCentreCard) {
    auto board = Dealt<ClassicMode>(GameLevel::EASY);
    // Moves the centre from row 2 to row 20, the last of 21, in 18 takes. Each third one is the
    // computer's, so both piles have grown before the end.
    for (int i = 0; board->CurGameCardCnt() < 20; ++i) {
        if (i % 3 == 2) {
            board->ComTakeCard();
        } else {
            board->PlayerTakeCard();
        }
    }
    ASSERT_EQ(board->CurGameCardCnt(), 20);
    EXPECT_FALSE(gameManager->isGameOver);
    GameObject* centreBack = board->DummyCardBackObj();
    ASSERT_EQ(dummyContainer->Child(4), centreBack);
    const std::vector<int32_t> shownBefore = CentreNumbers(*board);
    std::vector<float> turnsBefore;
    // Copied by value, so the icons can still be looked at after the take, whatever the board does
    // with its own list.
    std::vector<GameObject*> centreIcons = board->DummyCardObj();
    for (GameObject* icon : centreIcons)
        turnsBefore.push_back(icon->LocalAngleZ());

    board->PlayerTakeCard();

    EXPECT_TRUE(gameManager->isGameOver);
    // One past the last row: no centre card is left, and the counts of the two piles add up to the
    // full deck.
    EXPECT_EQ(board->CurGameCardCnt(), 21);
    EXPECT_EQ(board->curDummyCardCnt(), 0);
    EXPECT_EQ(board->curPlayerCardCnt() + board->curEnemyCardCnt(), 21);
    EXPECT_TRUE(centreBack->IsDestroyed());
    // Not repainted: the dying centre icons still show the last card as it was.
    for (size_t s = 0; s < centreIcons.size(); ++s) {
        EXPECT_EQ(centreIcons[s]->GetComponent<CardImage>()->ImageNumber(), shownBefore[s]);
        EXPECT_FLOAT_EQ(centreIcons[s]->LocalAngleZ(), turnsBefore[s]);
    }
    EXPECT_EQ(board->DummyCardBackObj(), nullptr);
    LetCardsLand();
    // Four children belong to the container itself and stay. The card was the fifth, and it is
    // looked for only after frames have run.
    EXPECT_EQ(dummyContainer->ChildCount(), 4u);
}

TEST_F(BoardTest, TouchesAndTakesAfterTheLastCardChangeNothing) {
    struct Late {
        const char* what;
        std::function<void(Board&)> act;
    };
    const Late lates[] = {
        {"player take", [](Board& b) { b.PlayerTakeCard(); }},
        {"computer take", [](Board& b) { b.ComTakeCard(); }},
        {"player two take", [](Board& b) { static_cast<MultiMode&>(b).Player2TakeCard(); }},
        {"tutorial hint", [](Board& b) { b.TutorialImageCheck(); }},
    };
    // Combo cannot join this list: its centre row goes back to 0 after the last card, so the loop
    // that plays the deck out would never stop.
    for (Mode mode : {Mode::Classic, Mode::Multi}) {
        for (const Late& late : lates) {
            // Player2TakeCard belongs to MultiMode, and the cast in its entry would be undefined
            // behaviour on a Classic board.
            if (mode == Mode::Classic && std::string(late.what) == "player two take")
                continue;
            SCOPED_TRACE(::testing::Message()
                         << late.what << " in mode " << static_cast<int>(mode));
            FreshTable();
            auto board = DealtBoard(mode, GameLevel::EASY);
            while (board->CurGameCardCnt() < board->GameCardCnt())
                board->PlayerTakeCard();
            ASSERT_TRUE(gameManager->isGameOver);
            // The stage clears the flag as it starts the hand-over; a late touch must not
            // raise it again, or a second hand-over would start.
            gameManager->isGameOver = false;
            // Lets the last flight end before the snapshot, so that the tween and object counts
            // start from a table at rest.
            LetCardsLand();
            const Snapshot before = Take(*board);

            late.act(*board);

            // The snapshot holds isGameOver as false, so a late call that raised it again would
            // fail here too.
            EXPECT_EQ(Take(*board), before);
            for (int icon = 1; icon <= 21; ++icon)
                EXPECT_FALSE(board->ImageCheck(icon));
            EXPECT_TRUE(engine->FindWithTag("TouchGuide").empty());
        }
    }
}

TEST_F(BoardTest, ComboDeckStartsOverWithTheSameOrderAndNeverEnds) {
    auto board = Dealt<ComBoMode>(GameLevel::HARD);
    // A copy, not a reference: a second shuffle would alter the board's deck, and only a separate
    // copy can reveal that.
    const Deck shuffled = board->DummyCard();
    for (int take = 1; take <= 56; ++take)
        board->PlayerTakeCard();

    // Combo opens with row 1 in the centre, so 56 takes use rows 1 to 56 and the centre returns to
    // row 0. The pile then counts 1 + 56 = 57 cards.
    EXPECT_EQ(board->CurGameCardCnt(), 0);
    EXPECT_EQ(board->curPlayer1ComboCnt(), 56);
    EXPECT_EQ(board->curPlayerCardCnt(), 57);
    EXPECT_EQ(board->PlayerCard(), shuffled.Row(56));
    EXPECT_EQ(CentreNumbers(*board), shuffled.Row(0));
    EXPECT_EQ(board->DummyCard(), shuffled) << "a wrap must not shuffle again";
    EXPECT_FALSE(gameManager->isGameOver);
    EXPECT_EQ(CountLog("콤보모드 무한반복!!!"), 1);
    ASSERT_NE(board->DummyCardBackObj(), nullptr);
    EXPECT_FALSE(board->DummyCardBackObj()->IsDestroyed());

    board->PlayerTakeCard();
    // The take after the wrap yields row 0, the same card the player was dealt at the opening, and
    // the combo runs on past the wrap.
    EXPECT_EQ(board->PlayerCard(), shuffled.Row(0));
    EXPECT_EQ(CentreNumbers(*board), shuffled.Row(1));
    EXPECT_EQ(board->curPlayer1ComboCnt(), 57);
    EXPECT_EQ(board->curEnemyCardCnt(), 0);
}

TEST_F(BoardTest, MultiCombosRiseIndependently) {
    struct Step {
        int player;
        int combo1, combo2;
    };
    // Unlike in Classic, a take by the other side does not reset a combo. The first run goes 1, 2,
    // 1, 2, 1 and ends at 3 and 2; the second begins with player two.
    const std::vector<std::vector<Step>> runs = {
        {{1, 1, 0}, {2, 1, 1}, {1, 2, 1}, {2, 2, 2}, {1, 3, 2}},
        {{2, 0, 1}, {2, 0, 2}, {1, 1, 2}, {1, 2, 2}, {1, 3, 2}, {2, 3, 3}},
    };
    for (const auto& run : runs) {
        FreshTable();
        auto board = Dealt<MultiMode>(GameLevel::NORMAL);
        // Both start at 1 for the opening card, which counts in the pile but not in the combo.
        int cards1 = 1, cards2 = 1;
        for (const Step& s : run) {
            if (s.player == 1) {
                board->PlayerTakeCard();
                ++cards1;
            } else {
                board->Player2TakeCard();
                ++cards2;
            }
            EXPECT_EQ(board->curPlayer1ComboCnt(), s.combo1);
            EXPECT_EQ(board->curPlayer2ComboCnt(), s.combo2);
        }
        EXPECT_EQ(board->curPlayerCardCnt(), cards1);
        EXPECT_EQ(board->curEnemyCardCnt(), cards2);
    }
}

TEST_F(BoardTest, GameOverRecordHandsTheCountsToTheGameManager) {
    auto board = Dealt<MultiMode>(GameLevel::EASY);
    board->PlayerTakeCard();
    board->PlayerTakeCard();
    board->Player2TakeCard();
    // Called in the middle of a game: the hand-over copies the present counts and does not need
    // the deck to be played out.
    board->GameOverRecord();
    EXPECT_EQ(gameManager->player1CardCnt, 3);
    EXPECT_EQ(gameManager->player2CardCnt, 2);
    EXPECT_EQ(gameManager->player1Combo, 2);
    EXPECT_EQ(gameManager->player2Combo, 1);
}

// TUTORIAL has no deck here, so takes and the hint must return before they read a row. Both
// containers keep just their own four children, which shows that no card was made.
TEST_F(BoardTest, LevelWithoutDeckDealsNothingAndReadsNothing) {
    auto board = Dealt<ClassicMode>(GameLevel::TUTORIAL);
    board->PlayerTakeCard();
    board->ComTakeCard();
    board->TutorialImageCheck();
    EXPECT_EQ(board->GameCardCnt(), 0);
    EXPECT_EQ(board->curPlayerCardCnt(), 0);
    EXPECT_FALSE(board->ImageCheck(1));
    EXPECT_EQ(dummyContainer->ChildCount(), 4u);
    EXPECT_EQ(playerContainer->ChildCount(), 4u);
}

}  // namespace
}  // namespace om

namespace om {
namespace {

// Players three and four: their own piles with the same rules, dealt after the first two.
class CrowdBoardTest : public CoreFixture {};

TEST_F(CrowdBoardTest, ThirdAndFourthPilesDealCountAndComboLikeTheFirstTwo) {
    GameObject* third = Container("Third", {-1.6f, 1.6f, 0.0f}, "Player3");
    GameObject* fourth = Container("Fourth", {1.6f, -1.6f, 0.0f}, "Player4");
    // The containers in the last argument add players in order after the first two, so two of them
    // make a table of four.
    MultiMode board(cardBackTemplate, iconTemplate, dummyContainer, playerContainer, enemyContainer,
                    touchGuide, tutorialHand, {third, fourth});
    board.ComposeStage();
    ASSERT_EQ(board.Players(), 4);
    // One opening card each, without a combo; the centre card is row 4.
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(board.CardCntOf(p), 1) << p;
        EXPECT_EQ(board.ComboOf(p), 0) << p;
        EXPECT_EQ(board.CardOf(p), board.DummyCard().Row(p - 1)) << p;
    }
    EXPECT_EQ(board.CurGameCardCnt(), 4);
    EXPECT_EQ(board.curDummyCardCnt(), 21 - 4);
    // Turns are mixed so that a combo which another player's take reset would show: player 3
    // reaches 2 although player 4 took in between.
    const struct {
        int player;
        int combo;
    } takes[] = {{3, 1}, {4, 1}, {3, 2}, {1, 1}, {4, 2}, {2, 1}};
    // Follows the centre row. It is compared before it is raised, as the taker receives the row
    // that was in the centre: the first take gives row 4 to player 3.
    int dealt = 4;
    for (const auto& t : takes) {
        SCOPED_TRACE(t.player);
        board.TakeCardFor(t.player);
        EXPECT_EQ(board.ComboOf(t.player), t.combo);
        EXPECT_EQ(board.CardOf(t.player), board.DummyCard().Row(dealt));
        ++dealt;
        EXPECT_EQ(board.CurGameCardCnt(), dealt);
    }
    EXPECT_EQ(board.CardCntOf(3), 3);
    EXPECT_EQ(board.CardCntOf(4), 3);
    // Numbers outside the table change nothing.
    board.TakeCardFor(5);
    board.TakeCardFor(0);
    EXPECT_EQ(board.CurGameCardCnt(), dealt);
    // A player number outside the table reads as an empty pile and not as an error.
    EXPECT_EQ(board.CardCntOf(5), 0);
    EXPECT_TRUE(board.CardObjOf(5).empty());

    // The last card ends the game, whoever takes it; the game manager gets every pile.
    while (board.CurGameCardCnt() < board.GameCardCnt())
        board.TakeCardFor(3);
    EXPECT_TRUE(gameManager->isGameOver);
    board.GameOverRecord();
    EXPECT_EQ(gameManager->multiPlayers, 4);
    // After the six takes the piles hold 2, 2, 3 and 3 cards with row 10 in the centre. Player 3
    // takes the other 11, and 2 + 2 + 14 + 3 = 21.
    EXPECT_EQ(gameManager->player1CardCnt + gameManager->player2CardCnt +
                  gameManager->player3CardCnt + gameManager->player4CardCnt,
              21);
    EXPECT_EQ(gameManager->player4CardCnt, 3);
}

}  // namespace
}  // namespace om
