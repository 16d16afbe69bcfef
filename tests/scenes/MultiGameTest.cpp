// Whole Multi games on the headless backend, through the real scenes: two players, one
// screen, several fingers in one frame.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <vector>

#include "GameFlow.h"
#include "core/MultiMode.h"
#include "platform/input/Input.h"
#include "records/GameResult.h"
#include "stage/LockMark.h"
#include "stage/MultiStageController.h"

namespace om {
namespace {

using namespace flow;

const char* const kPenalty1 = "플레이어 1111 터치 딜레이!!!!";
const char* const kPenalty2 = "플레이어 2222 터치 딜레이!!!!";
const char* const kSuccessClip = "sounds/clickSuccess.wav";
const char* const kPenaltyClip = "sounds/clickPenalty.wav";

// A player who has finished the tutorial, from the title into a Multi game at that level.
std::unique_ptr<TestGame> MultiAt(const DataDir& data, const std::string& levelButton,
                                  uint64_t seed) {
    auto game = std::make_unique<TestGame>(data.Path(), seed);
    ToMenu(*game);
    StartGame(*game, "MultiModeBtn", levelButton, "MultiMode");
    return game;
}

// Every row of the store, to see that a stretch of play wrote nothing.
std::vector<std::string> StoreRows(PrefStore& prefs) {
    std::vector<std::string> rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(prefs.Database(), "SELECT key, kind, value FROM prefs ORDER BY key", -1,
                           &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot read the store";
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        std::string row;
        for (int c = 0; c < 3; ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            row += std::string(text ? reinterpret_cast<const char*>(text) : "") + "|";
        }
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}

// The turn of an object in the world about the view axis, in degrees.
float AngleOf(const GameObject* o) {
    const glm::vec3 right = o->WorldRotation() * glm::vec3(1, 0, 0);
    return std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
}

class MultiGame : public ::testing::Test {
  protected:
    void SetUp() override {
        data.SetString("Tutorial", "TRUE");
        game = MultiAt(data, "EasyLevelBtn", 7);
        stage = dynamic_cast<MultiStageController*>(Stage(*game));
        ASSERT_NE(stage, nullptr);
        board = stage->GetBoard();
        game->StepSeconds(0.5);  // the opening cards have landed
    }

    // The icon of a player's top card that is on the centre card (match) or one that is not.
    glm::vec2 IconAt(int player, bool match) const {
        GameObject* icon =
            IconOf(player == 1 ? board->PlayerCardObj() : board->EnemyCardObj(), *board, match);
        EXPECT_NE(icon, nullptr);
        return icon ? glm::vec2(icon->WorldPosition()) : glm::vec2(0.0f);
    }
    bool Locked(int player) const {
        return player == 1 ? stage->player1TouchDelay : stage->player2TouchDelay;
    }
    // The game time at which that player is free again, within a second; -1 if never.
    double FreedAt(int player) {
        return game->RunUntil([&] { return !Locked(player); }, 1.0) ? game->engine().Time() : -1;
    }
    void WaitUntilBothFree() {
        ASSERT_TRUE(game->RunUntil([&] { return !Locked(1) && !Locked(2); }, 2.0));
    }
    // Puts one finger down (it stays down) or moves or lifts it, then runs one frame.
    void Finger(InputEvent::Type type, int64_t id, glm::vec2 world) {
        InputEvent e;
        e.type = type;
        e.id = id;
        e.position = game->engine().WorldToScreen({world.x, world.y, 0.0f});
        e.touch = true;
        e.pointer = false;
        game->engine().QueueInput(e);
        game->Step(1);
    }
    int Logged(const char* line) const { return Count(game->LogLines(), line); }
    int Played(const char* clip) const { return Count(game->PlayedClips(), clip); }

    DataDir data;
    std::unique_ptr<TestGame> game;
    MultiStageController* stage = nullptr;
    Board* board = nullptr;
};

TEST(MultiLabels, StartAtOneOneAndTheDeckSizeMinusTwoAtEachLevel) {
    struct Case {
        const char* button;
        const char* deckLeft;
    };
    const Case cases[] = {{"EasyLevelBtn", "19"}, {"NormalLevelBtn", "29"}, {"HardLevelBtn", "55"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        auto game = MultiAt(data, c.button, 2);
        EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::MULTI);
        game->Step(1);
        EXPECT_EQ(game->Label("PlayerCardCnt"), "1");
        EXPECT_EQ(game->Label("EnemyCardCnt"), "1");
        EXPECT_EQ(game->Label("DummyCardCnt"), c.deckLeft);
        for (const std::string& line : game->LogLines())
            EXPECT_EQ(line.find("is not wired"), std::string::npos) << line;
    }
}

// Two fingers that come down in the same frame, in list order.
TEST_F(MultiGame, TwoTouchesInOneFrameTakeAtMostOneCardAndOnlyAJudgedMissCosts) {
    struct Tap {
        int player;
        bool match;
    };
    struct Case {
        const char* what;
        std::vector<Tap> taps;
        int takenBy;          // 1 or 2
        int penalisedPlayer;  // 0: nobody
    };
    const Case cases[] = {
        {"both match, player one first", {{1, true}, {2, true}}, 1, 0},
        {"both match, player two first", {{2, true}, {1, true}}, 2, 0},
        {"player one wrong, then player two right", {{1, false}, {2, true}}, 2, 1},
        {"player two wrong, then player one right", {{2, false}, {1, true}}, 1, 2},
        {"player two right, then player one wrong", {{2, true}, {1, false}}, 2, 0},
        {"player one right, then player two wrong", {{1, true}, {2, false}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game->StepSeconds(0.6);  // any earlier penalty has run out too
        const int p1 = board->curPlayerCardCnt(), p2 = board->curEnemyCardCnt();
        const int dealt = board->CurGameCardCnt();
        const int successes = Played(kSuccessClip), penalties = Played(kPenaltyClip);
        const int locks1 = Logged(kPenalty1), locks2 = Logged(kPenalty2);

        std::vector<glm::vec2> points;
        for (const Tap& t : c.taps)
            points.push_back(IconAt(t.player, t.match));
        game->Touches(points);

        EXPECT_EQ(board->CurGameCardCnt(), dealt + 1);
        EXPECT_EQ(board->curPlayerCardCnt(), p1 + (c.takenBy == 1 ? 1 : 0));
        EXPECT_EQ(board->curEnemyCardCnt(), p2 + (c.takenBy == 2 ? 1 : 0));
        EXPECT_EQ(Played(kSuccessClip), successes + 1);
        EXPECT_EQ(Played(kPenaltyClip), penalties + (c.penalisedPlayer ? 1 : 0));
        EXPECT_EQ(Logged(kPenalty1), locks1 + (c.penalisedPlayer == 1 ? 1 : 0));
        EXPECT_EQ(Logged(kPenalty2), locks2 + (c.penalisedPlayer == 2 ? 1 : 0));
        // The card-move lock holds both for half a second, and its end frees both, even
        // a player whose penalty started in the same frame.
        EXPECT_TRUE(Locked(1));
        EXPECT_TRUE(Locked(2));
        game->StepSeconds(0.55);
        EXPECT_FALSE(Locked(1));
        EXPECT_FALSE(Locked(2));
    }
}

TEST_F(MultiGame, AHeldFingerIsNeverJudgedAgain) {
    // Down on a wrong icon of player one, and kept there past the penalty.
    Finger(InputEvent::Type::Down, 5, IconAt(1, false));
    EXPECT_EQ(Logged(kPenalty1), 1);
    game->StepSeconds(1.5);
    EXPECT_FALSE(Locked(1));
    EXPECT_EQ(Logged(kPenalty1), 1);
    EXPECT_EQ(Played(kPenaltyClip), 1);
    // Slid onto the matching icon, it still takes nothing.
    const int dealt = board->CurGameCardCnt();
    Finger(InputEvent::Type::Move, 5, IconAt(1, true));
    game->StepSeconds(0.5);
    EXPECT_EQ(board->CurGameCardCnt(), dealt);
    EXPECT_EQ(Played(kSuccessClip), 0);
    Finger(InputEvent::Type::Up, 5, IconAt(1, true));
    game->Step(1);
    EXPECT_EQ(board->CurGameCardCnt(), dealt);
    // A new touch counts.
    game->TapWorld(IconAt(1, true));
    EXPECT_EQ(board->curPlayerCardCnt(), 2);
}

TEST_F(MultiGame, AQuickTapLiftedBeforeTheNextFrameStillCounts) {
    InputEvent down;
    down.type = InputEvent::Type::Down;
    down.id = 3;
    const glm::vec2 at = IconAt(2, true);
    down.position = game->engine().WorldToScreen({at.x, at.y, 0.0f});
    down.pointer = false;
    InputEvent up = down;
    up.type = InputEvent::Type::Up;
    game->engine().QueueInput(down);
    game->engine().QueueInput(up);
    game->Step(1);
    EXPECT_EQ(board->curEnemyCardCnt(), 2);
    // It is gone a frame later, and is not judged again.
    game->Step(1);
    EXPECT_EQ(game->engine().Input().TouchCount(), 1);
    EXPECT_EQ(game->engine().Input().Touches()[0].phase, TouchPhase::Ended);
    game->Step(1);
    EXPECT_EQ(game->engine().Input().TouchCount(), 0);
}

TEST_F(MultiGame, ATouchOnALockedPlayersPileEndsThatFramesTouches) {
    game->TapWorld(IconAt(1, false));  // player one: 1 s penalty
    ASSERT_TRUE(Locked(1));
    ASSERT_FALSE(Locked(2));
    game->StepSeconds(0.3);
    const int dealt = board->CurGameCardCnt();
    // Player one's touch comes first in the list: player two's match after it is lost.
    game->Touches({IconAt(1, true), IconAt(2, true)});
    EXPECT_EQ(board->CurGameCardCnt(), dealt);
    EXPECT_EQ(Logged(kPenalty1), 1);
    EXPECT_EQ(Played(kSuccessClip), 0);
    // Player two's own touch, first in the list, still takes.
    game->Touches({IconAt(2, true), IconAt(1, true)});
    EXPECT_EQ(board->curEnemyCardCnt(), 2);
    EXPECT_EQ(board->CurGameCardCnt(), dealt + 1);
}

TEST_F(MultiGame, ATouchOnTheCentreCardOrTheTableDoesNothingAndTheNextTouchIsJudged) {
    struct Case {
        const char* what;
        glm::vec2 first;
    };
    GameObject* centre = IconOf(board->DummyCardObj(), *board, true);
    ASSERT_NE(centre, nullptr);
    const Case cases[] = {{"centre card", glm::vec2(centre->WorldPosition())},
                          {"empty table", {2.3f, -1.6f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WaitUntilBothFree();
        const int p2 = board->curEnemyCardCnt();
        game->Touches({c.first, IconAt(2, true)});
        EXPECT_EQ(board->curEnemyCardCnt(), p2 + 1);
        EXPECT_EQ(Played(kPenaltyClip), 0);
    }
}

TEST_F(MultiGame, OnlyTouchesAreRead) {
    game->PointerOnlyTap(IconAt(1, true));
    game->PointerOnlyTap(IconAt(2, false));
    game->Step(1);
    EXPECT_EQ(board->CurGameCardCnt(), 2);
    EXPECT_FALSE(Locked(1));
    EXPECT_FALSE(Locked(2));
    EXPECT_EQ(Played(kPenaltyClip), 0);
}

TEST_F(MultiGame, AfterATakeBothPlayersWaitHalfASecond) {
    game->TapWorld(IconAt(1, true));
    ASSERT_EQ(board->curPlayerCardCnt(), 2);
    const double takenAt = game->engine().Time() - 1.0 / 60;  // the press came a frame earlier
    // Player two just before the end of the wait: the touch is not judged, no penalty either.
    game->StepSeconds(0.4);
    game->TapWorld(IconAt(2, false));
    EXPECT_EQ(Played(kPenaltyClip), 0);
    const double freedAt = FreedAt(2);
    EXPECT_NEAR(freedAt - takenAt, 0.5, 1.0 / 30);
    EXPECT_FALSE(Locked(1));
    game->TapWorld(IconAt(2, true));
    EXPECT_EQ(board->curEnemyCardCnt(), 2);
}

TEST_F(MultiGame, APenaltyLocksOnlyThePlayerWhoTouchedAndATakeCutsItShort) {
    game->TapWorld(IconAt(1, false));
    const double wrongAt = game->engine().Time() - 1.0 / 60;
    EXPECT_TRUE(Locked(1));
    EXPECT_FALSE(Locked(2));
    game->StepSeconds(0.3);
    game->TapWorld(IconAt(2, true));
    ASSERT_EQ(board->curEnemyCardCnt(), 2);
    const double takenAt = game->engine().Time() - 1.0 / 60;
    // The card-move lock frees player one with player two when it ends, half a second
    // after the take and before player one's own second is up.
    const double freedAt = FreedAt(1);
    EXPECT_NEAR(freedAt - takenAt, 0.5, 1.0 / 30);
    EXPECT_LT(freedAt - wrongAt, 0.9);
    EXPECT_FALSE(Locked(2));
}

TEST_F(MultiGame, AWrongTouchLocksThatPlayerForOneSecondEach) {
    for (int player : {1, 2}) {
        SCOPED_TRACE(player);
        WaitUntilBothFree();
        game->TapWorld(IconAt(player, false));
        const double wrongAt = game->engine().Time() - 1.0 / 60;  // the press came a frame earlier
        ASSERT_TRUE(Locked(player));
        EXPECT_FALSE(Locked(3 - player));
        ASSERT_TRUE(game->RunUntil([&] { return !Locked(player); }, 1.5));
        EXPECT_NEAR(game->engine().Time() - wrongAt, 1.0, 1.0 / 30);
    }
}

TEST_F(MultiGame, PlayerTwosCardsFacePlayerTwoAndPlayerOnesStayUpright) {
    game->TapWorld(IconAt(2, true));
    WaitUntilBothFree();
    game->TapWorld(IconAt(1, true));
    game->StepSeconds(0.5);  // both have landed
    struct Case {
        const char* pile;
        std::vector<GameObject*> icons;
        const char* container;
        float degrees;
    };
    const Case cases[] = {{"player one", board->PlayerCardObj(), "PlayerContainer", 0},
                          {"player two", board->EnemyCardObj(), "EnemyContainer", 180}};
    const auto level = static_cast<size_t>(GameManager::Instance()->gameLevel);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pile);
        ASSERT_FALSE(c.icons.empty());
        GameObject* cardBack = c.icons[0]->Parent();
        // The card's right-hand edge points to the right of whoever sits at that pile.
        EXPECT_NEAR(std::remainder(AngleOf(cardBack) - c.degrees, 360.0f), 0.0f, 0.5f);
        // Each icon lies on its slot of the pile's own, turned, anchor set, and carries the
        // card's turn on top of its own.
        GameObject* anchors = game->Find(c.container)->Child(level);
        for (size_t s = 0; s < c.icons.size(); ++s) {
            const glm::vec3 at = c.icons[s]->WorldPosition();
            const glm::vec3 anchor = anchors->Child(s)->WorldPosition();
            EXPECT_NEAR(at.x, anchor.x, 1e-3f) << "slot " << s;
            EXPECT_NEAR(at.y, anchor.y, 1e-3f) << "slot " << s;
            const float turn = AngleOf(c.icons[s]) - c.icons[s]->LocalAngleZ() - c.degrees;
            EXPECT_NEAR(std::remainder(turn, 360.0f), 0.0f, 0.5f) << "slot " << s;
        }
    }
}

TEST_F(MultiGame, AWholeGameEndsInTheResultWithBothCountsAndStoresNothing) {
    // The players take in turn, player two twice as often, until the deck is used up.
    int turn = 0;
    std::vector<std::string> before;
    while (!DeckUsedUp(*game) && turn < 40 && !HasFailure()) {
        WaitUntilBothFree();
        if (board->CurGameCardCnt() == board->GameCardCnt() - 1)
            before = StoreRows(game->Prefs());
        const int player = turn % 3 == 0 ? 1 : 2;
        game->TapWorld(IconAt(player, true));
        ++turn;
    }
    ASSERT_TRUE(DeckUsedUp(*game));
    const int p1 = board->curPlayerCardCnt(), p2 = board->curEnemyCardCnt();
    EXPECT_EQ(p1 + p2, 21);
    EXPECT_EQ(p1, 1 + 7);
    // The last take's counts are on the labels from the next frame.
    game->Step(1);
    EXPECT_EQ(game->Label("PlayerCardCnt"), std::to_string(p1));
    EXPECT_EQ(game->Label("EnemyCardCnt"), std::to_string(p2));
    EXPECT_EQ(game->Label("DummyCardCnt"), "0");
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("ResultText"), "GAME OVER");
    EXPECT_EQ(game->Label("P1Text"), "Player1");
    EXPECT_EQ(game->Label("P2Text"), "Player2");
    EXPECT_EQ(game->Label("P1CardCnt"), std::to_string(p1) + "Cards");
    EXPECT_EQ(game->Label("P2CardCnt"), std::to_string(p2) + "Cards");
    EXPECT_EQ(GameManager::Instance()->player2Combo, p2 - 1);
    EXPECT_EQ(StoreRows(game->Prefs()), before);
    EXPECT_EQ(Count(game->LogLines(), "디스트로이디스트로"), 1);

    // Restart plays another Multi game at the same level.
    ASSERT_TRUE(game->Tap("RestartBtn"));
    game->Step(1);
    EXPECT_EQ(game->Scene(), "MultiMode");
    EXPECT_EQ(GameManager::Instance()->gameLevel, GameLevel::EASY);
    EXPECT_EQ(Stage(*game)->GetBoard()->curDummyCardCnt(), 19);
}

TEST_F(MultiGame, TheMusicPlaysAndThePausePanelTakesTheTouches) {
    ASSERT_TRUE(game->Tap("PauseBtn"));
    game->Step(1);
    // Under the pause panel the piles take no touch.
    game->Touches({IconAt(1, true), IconAt(2, false)});
    EXPECT_EQ(board->CurGameCardCnt(), 2);
    EXPECT_EQ(Played(kPenaltyClip), 0);
    ASSERT_TRUE(game->Tap("RestartBtn"));
    game->Step(1);
    EXPECT_EQ(game->Scene(), "MultiMode");
    EXPECT_EQ(Count(game->LogLines(), "디스트로이디스트로"), 1);
}

}  // namespace
}  // namespace om

namespace om {
namespace {

using namespace flow;

// Three or four around one screen: from the menu, with the count chosen before the level.
class CrowdGame : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        players = GetParam();
        data.SetString("Tutorial", "TRUE");
        game = std::make_unique<TestGame>(data.Path(), 9);
        ToMenu(*game);
        ASSERT_TRUE(game->Tap("MultiModeBtn"));
        game->StepSeconds(0.8);
        for (int i = 2; i < players; ++i)
            ASSERT_TRUE(game->Tap("PlayersBtn"));
        EXPECT_EQ(game->Label("PlayersBtn"), std::to_string(players) + " players");
        ASSERT_TRUE(game->Tap("EasyLevelBtn"));
        game->StepSeconds(0.05);
        ASSERT_EQ(game->Scene(), "MultiMode");
        stage = dynamic_cast<MultiStageController*>(Stage(*game));
        ASSERT_NE(stage, nullptr);
        multi = stage->GetMultiMode();
        ASSERT_EQ(multi->Players(), players);
        game->StepSeconds(0.5);
    }
    glm::vec2 IconAt(int player, bool match) const {
        GameObject* icon = IconOf(multi->CardObjOf(player), *multi, match);
        EXPECT_NE(icon, nullptr) << "player " << player;
        return icon ? glm::vec2(icon->WorldPosition()) : glm::vec2(0.0f);
    }
    bool AllFree() const {
        for (int p = 1; p <= players; ++p) {
            if (stage->TouchDelay(p))
                return false;
        }
        return true;
    }
    int TotalCards() const {
        int n = 0;
        for (int p = 1; p <= players; ++p)
            n += multi->CardCntOf(p);
        return n;
    }

    int players = 0;
    DataDir data;
    std::unique_ptr<TestGame> game;
    MultiStageController* stage = nullptr;
    MultiMode* multi = nullptr;
};

TEST_P(CrowdGame, EachPileFacesItsOwnEdgeWithItsCounter) {
    // Bottom, top, left, right: the top of each card points away from its player.
    const struct {
        const char* container;
        const char* counterBox;
        float degrees;
        const char* tag;
    } sides[] = {{"PlayerContainer", "PlayerCardCntBox", 0, "Player1"},
                 {"EnemyContainer", "EnemyCardCntBox", 180, "Player2"},
                 {"Player3Container", "Player3CardCntBox", -90, "Player3"},
                 {"Player4Container", "Player4CardCntBox", 90, "Player4"}};
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const auto& s = sides[p - 1];
        GameObject* pile = game->Find(s.container);
        if (p > players) {
            EXPECT_EQ(pile, nullptr);
            continue;
        }
        ASSERT_NE(pile, nullptr);
        EXPECT_EQ(pile->tag, s.tag);
        EXPECT_NEAR(std::remainder(pile->LocalAngleZ() - s.degrees, 360.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(std::remainder(game->Find(s.counterBox)->LocalAngleZ() - s.degrees, 360.0f),
                    0.0f, 1e-3f);
        const std::string box = s.counterBox;
        EXPECT_EQ(game->Label(box.substr(0, box.size() - 3)), "1");
        // Each pile on its own side of the centre.
        const glm::vec3 at = pile->WorldPosition();
        const glm::vec2 side = p == 1   ? glm::vec2(0, -1)
                               : p == 2 ? glm::vec2(0, 1)
                               : p == 3 ? glm::vec2(-1, 0)
                                        : glm::vec2(1, 0);
        EXPECT_GT(glm::dot(glm::vec2(at), side), 1.0f);
    }
    // No two cards of the table overlap: each card lies apart from every other.
    std::vector<GameObject*> cards = {game->Find("DummyContainer")};
    for (int p = 1; p <= players; ++p)
        cards.push_back(multi->CardObjOf(p).front()->Parent()->Parent());
    const float diameter = 3.3f * cards[0]->localScale.x;
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            EXPECT_GE(glm::length(cards[i]->WorldPosition() - cards[j]->WorldPosition()), diameter)
                << cards[i]->name << " and " << cards[j]->name;
        }
    }
}

// The same rules for each: a touch counts for the pile it lands on, a miss locks only that
// player, the first correct touch of a frame takes the card, and then everyone waits.
TEST_P(CrowdGame, TouchesCountWhereTheyLandWithTheSameRulesForEach) {
    // Player two misses; no one else is held up by it.
    const int missed = 2;
    game->Touches({IconAt(missed, false)});
    EXPECT_TRUE(stage->TouchDelay(missed));
    EXPECT_TRUE(stage->LockMarkOf(missed)->IsShown());
    for (int p = 1; p <= players; ++p) {
        if (p != missed) {
            EXPECT_FALSE(stage->TouchDelay(p)) << p;
        }
    }
    // Player three's and player one's matches in one frame, three's first: three takes.
    const int before3 = multi->CardCntOf(3);
    game->Touches({IconAt(3, true), IconAt(1, true)});
    EXPECT_EQ(multi->CardCntOf(3), before3 + 1);
    EXPECT_EQ(multi->CardCntOf(1), 1);
    EXPECT_EQ(TotalCards(), players + 1);
    for (int p = 1; p <= players; ++p)
        EXPECT_TRUE(stage->TouchDelay(p)) << p;
    ASSERT_TRUE(game->RunUntil([&] { return AllFree(); }, 1.0));
    // The card-move lock frees everyone half a second after the take, the missed player too.
    EXPECT_FALSE(stage->LockMarkOf(missed)->IsShown());
}

TEST_P(CrowdGame, AWholeGameEndsWithEveryPlayerRanked) {
    int turn = 0;
    // Player one takes most; the others in turn.
    while (!DeckUsedUp(*game) && turn < 40 && !HasFailure()) {
        ASSERT_TRUE(game->RunUntil([&] { return AllFree(); }, 2.0));
        const int player = turn % 2 == 0 ? 1 : 2 + (turn / 2) % (players - 1);
        game->Touches({IconAt(player, true)});
        ++turn;
    }
    ASSERT_TRUE(DeckUsedUp(*game));
    EXPECT_EQ(TotalCards(), 21);
    std::vector<int> cards;
    for (int p = 1; p <= players; ++p)
        cards.push_back(multi->CardCntOf(p));
    game->Step(1);
    for (int p = 3; p <= players; ++p) {
        EXPECT_EQ(game->Label("Player" + std::to_string(p) + "CardCnt"),
                  std::to_string(cards[static_cast<size_t>(p - 1)]));
    }
    ASSERT_TRUE(game->RunUntil([&] { return game->Scene() == "Result"; }, 1.5));
    EXPECT_EQ(game->Label("WinnerText"), "Player1 wins!");
    const GameResult* r = game->Find("GameResult")->GetComponent<GameResult>();
    int rows = 0;
    for (const Ref<Text>& place : r->rankPlaces)
        rows += place->gameObject->ActiveInHierarchy() ? 1 : 0;
    EXPECT_EQ(rows, players);
    EXPECT_EQ(r->rankNames[0]->text, "Player1");
    EXPECT_EQ(r->rankCards[0]->text, std::to_string(cards[0]) + "Cards");
    // Play again keeps the count.
    ASSERT_TRUE(game->Tap("RestartBtn"));
    game->Step(1);
    EXPECT_EQ(dynamic_cast<MultiStageController*>(Stage(*game))->GetMultiMode()->Players(),
              players);
}

INSTANTIATE_TEST_SUITE_P(Players, CrowdGame, ::testing::Values(3, 4));

TEST(MultiPlayersButton, CyclesTwoToFourAndShowsForMultiOnly) {
    DataDir data;
    data.SetString("Tutorial", "TRUE");
    TestGame game(data.Path());
    ToMenu(game);
    ASSERT_TRUE(game.Tap("ClassicModeBtn"));
    game.StepSeconds(0.8);
    EXPECT_EQ(game.Find("PlayersBtn"), nullptr);
    ASSERT_TRUE(game.Tap("BackBtn"));
    game.StepSeconds(0.8);
    ASSERT_TRUE(game.Tap("MultiModeBtn"));
    game.StepSeconds(0.8);
    for (const char* label : {"2 players", "3 players", "4 players", "2 players"}) {
        EXPECT_EQ(game.Label("PlayersBtn"), label);
        ASSERT_TRUE(game.Tap("PlayersBtn"));
    }
    EXPECT_EQ(GameManager::Instance()->multiPlayers, 3);
}

}  // namespace
}  // namespace om
