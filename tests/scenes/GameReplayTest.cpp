// Games recorded while they are played through the real scenes, then checked as a server
// checks a score: played again from the recording alone on a fresh engine, through the
// game's own rules. A genuine recording comes to the same result; an edited one does not.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "GameFlow.h"
#include "core/GameOutcome.h"
#include "core/GameRecorder.h"
#include "platform/input/Input.h"
#include "replay/ReplayCheck.h"
#include "stage/ComboStageController.h"

namespace om {
namespace {

using namespace flow;

// One finished game: its recording and the result the player saw.
struct Played {
    Recording game;
    GameOutcome outcome;
};

// Plays a game from the menu to the result screen with a recorder on the engine; play()
// does the touching. The game's engine is gone when this returns, so the check gets the
// process to itself.
template <class Play>
std::optional<Played> Record(const std::string& modeButton, const std::string& levelButton,
                             const std::string& scene, uint64_t seed, Play play) {
    PlayedBefore data;
    std::optional<Played> played;
    {
        TestGame game(data.Path(), seed);
        GameRecorder recorder(game.engine(), [&](const Recording& r, const GameOutcome& o) {
            played = Played{r, o};
        });
        ToMenu(game);
        StartGame(game, modeButton, levelButton, scene);
        play(game);
        EXPECT_TRUE(game.RunUntil([&] { return game.Scene() == "Result"; }, 400.0));
    }
    EXPECT_TRUE(played) << "no game was recorded";
    return played;
}

// Classic: player one takes a few cards and misses once; the computer takes the rest.
std::optional<Played> ClassicGame(const std::string& levelButton, uint64_t seed) {
    return Record("ClassicModeBtn", levelButton, "ClassicMode", seed, [](TestGame& game) {
        for (int i = 0; i < 4; ++i)
            TakeWithPlayer(game);
        Board* board = Stage(game)->GetBoard();
        game.StepSeconds(0.6);
        GameObject* wrong = IconOf(board->PlayerCardObj(), *board, false);
        ASSERT_NE(wrong, nullptr);
        game.TapWorld(glm::vec2(wrong->WorldPosition()));
    });
}

// Combo: a few takes, then the countdown runs out.
std::optional<Played> ComboGame(uint64_t seed) {
    return Record("ComboModeBtn", "NormalLevelBtn", "ComboMode", seed, [](TestGame& game) {
        for (int i = 0; i < 6; ++i)
            TakeWithPlayer(game);
    });
}

// Multi: both players touch their matching icons, now and then in the same frame.
std::optional<Played> MultiGame(uint64_t seed) {
    return Record("MultiModeBtn", "EasyLevelBtn", "MultiMode", seed, [](TestGame& game) {
        StageController* stage = Stage(game);
        Board* board = stage->GetBoard();
        game.StepSeconds(0.5);
        for (int turn = 0; !DeckUsedUp(game) && turn < 60; ++turn) {
            ASSERT_TRUE(game.RunUntil(
                [&] { return !stage->player1TouchDelay && !stage->player2TouchDelay; }, 3.0));
            GameObject* one = IconOf(board->PlayerCardObj(), *board, turn % 3 != 0);
            GameObject* two = IconOf(board->EnemyCardObj(), *board, true);
            ASSERT_TRUE(one && two);
            game.Touches({glm::vec2(one->WorldPosition()), glm::vec2(two->WorldPosition())});
            game.StepSeconds(0.6);
        }
    });
}

TEST(GameReplay, EachModesRecordingComesToTheSameResultOnAFreshEngine) {
    struct Case {
        const char* what;
        std::optional<Played> (*play)();
    };
    const Case cases[] = {
        {"Classic HARD", [] { return ClassicGame("HardLevelBtn", 11); }},
        {"Combo NORMAL", [] { return ComboGame(12); }},
        {"Multi EASY", [] { return MultiGame(13); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<Played> played = c.play();
        ASSERT_TRUE(played);
        // Through the file format too, as a server receives it.
        Recording decoded;
        std::string why;
        ASSERT_TRUE(Recording::Decode(played->game.Encode(), decoded, &why)) << why;
        const ReplayCheck::Result check = ReplayCheck::Run(decoded);
        EXPECT_TRUE(check.bSame) << check.why;
        EXPECT_EQ(check.outcome, played->outcome);
        EXPECT_EQ(check.frames, played->game.frames.size());
    }
}

// The first frame in which a finger or the pointer comes down.
Recording::Frame* FirstTouch(Recording& r) {
    for (Recording::Frame& f : r.frames) {
        for (const InputEvent& e : f.events) {
            if (e.type == InputEvent::Type::Down)
                return &f;
        }
    }
    return nullptr;
}

TEST(GameReplay, AnEditedRecordingComesToAnotherResultOrNone) {
    std::optional<Played> played = ClassicGame("NormalLevelBtn", 21);
    ASSERT_TRUE(played);
    struct Case {
        const char* what;
        void (*edit)(Recording&);
    };
    const Case cases[] = {
        {"a touch moved off its icon",
         [](Recording& r) {
             for (InputEvent& e : FirstTouch(r)->events)
                 e.position = {2, 2};
         }},
        {"another seed", [](Recording& r) { r.seed ^= 1; }},
        {"another level", [](Recording& r) { r.SetInfo(GameRecorder::kLevel, "2"); }},
        {"a frame left out", [](Recording& r) { r.frames.erase(r.frames.begin() + 100); }},
        {"a frame step made shorter", [](Recording& r) { r.frames[200].unscaledDelta /= 2; }},
        {"cut short", [](Recording& r) { r.frames.resize(r.frames.size() / 2); }},
        {"more cards claimed",
         [](Recording& r) {
             auto o = GameOutcome::FromNote(r.notes.back().text);
             o->player1Cards += 1;
             r.notes.back().text = o->ToNote();
         }},
        {"no result claimed", [](Recording& r) { r.notes.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording edited = played->game;
        c.edit(edited);
        const ReplayCheck::Result check = ReplayCheck::Run(edited);
        EXPECT_FALSE(check.bSame);
        EXPECT_FALSE(check.why.empty());
    }
}

}  // namespace
}  // namespace om
