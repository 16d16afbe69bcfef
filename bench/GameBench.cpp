// How much a frame of the game costs: the board's deal and shuffle, a whole frame of a
// Classic game on the headless backend, and a software render of it into memory.
#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "core/Board.h"
#include "core/Deck.h"
#include "core/DummyCardInfo.h"
#include "core/GameManager.h"
#include "platform/backend/sdl/Offscreen.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/PrefStore.h"
#include "stage/StageController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace om {
namespace {

void BM_ShuffleHardDeck(benchmark::State& state) {
    TestGame game;
    Deck deck = DummyCardInfo::TableOf(GameLevel::HARD);
    for (auto _ : state) {
        Board::ShuffleCard(deck);
        benchmark::DoNotOptimize(deck);
    }
}
BENCHMARK(BM_ShuffleHardDeck);

// A Classic game at HARD that the player leaves to the computer, reached through the menu
// by a player who has done the tutorial. Only frames with a centre card on the table are
// timed: when the deck is used up, a fresh game of the same scene starts untimed, so the
// result screen and the wait before it never enter the figures.
class HardClassicInPlay {
  public:
    HardClassicInPlay() {
        std::string error;
        PrefStore::Open(data.File("onematch.db"), &error)->SetString("Tutorial", "TRUE");
        game = std::make_unique<TestGame>(data.Path());
        game->StepSeconds(4.1);
        game->Tap("Touch");
        game->StepSeconds(0.2);
        game->Tap("ClassicModeBtn");
        game->StepSeconds(0.8);
        game->Tap("HardLevelBtn");
        game->Step(1);
        FindStage();
    }

    // One timed frame; a used-up deck is replaced outside the timing.
    void Frame(benchmark::State& state) {
        game->Step(1);
        if (game->Scene() != "ClassicMode")
            throw std::runtime_error("the game left the Classic scene: " + game->Scene());
        Board* board = stage ? stage->GetBoard() : nullptr;
        if (board && board->CurGameCardCnt() < board->GameCardCnt())
            return;
        state.PauseTiming();
        // The last take has raised the game-over flag; the fresh game must not see it.
        GameManager::Instance()->isGameOver = false;
        game->engine().LoadSceneNow("ClassicMode");
        FindStage();
        ++games;
        state.ResumeTiming();
    }

    TestGame& Game() { return *game; }
    int Restarts() const { return games; }

  private:
    void FindStage() {
        stage = nullptr;
        game->engine().ForEachObject([&](GameObject& o) {
            if (!stage)
                stage = o.GetComponent<StageController>();
        });
        if (!stage || game->Scene() != "ClassicMode" ||
            GameManager::Instance()->gameLevel != GameLevel::HARD)
            throw std::runtime_error("the benchmark did not reach a Classic game at HARD");
    }

    TempDir data{"onematch-bench"};
    std::unique_ptr<TestGame> game;
    StageController* stage = nullptr;
    int games = 0;
};

// One in-game frame: input, the stage, the computer's timer, tweens; no drawing.
void BM_ClassicFrame(benchmark::State& state) {
    HardClassicInPlay play;
    for (auto _ : state)
        play.Frame(state);
    state.counters["fresh_games"] = play.Restarts();
}
BENCHMARK(BM_ClassicFrame);

// The same in-game frame and a software render of it into memory (no picture file is
// written: encoding one would cost more than the drawing).
void BM_ClassicFrameRender(benchmark::State& state) {
    HardClassicInPlay play;
    OffscreenRenderer renderer(play.Game().engine());
    std::string error;
    for (auto _ : state) {
        play.Frame(state);
        if (!renderer.Render(&error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        benchmark::DoNotOptimize(renderer.Surface());
    }
    state.counters["fresh_games"] = play.Restarts();
}
BENCHMARK(BM_ClassicFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace om
