// How much a frame of the game costs: the board's deal and shuffle, a whole frame of a
// Classic game on the headless backend, and a software render of it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "core/Board.h"
#include "core/Deck.h"
#include "core/DummyCardInfo.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"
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

// A data folder of a player who has done the tutorial.
std::string PlayedBefore() {
    auto dir = std::filesystem::temp_directory_path() / "onematch-bench";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string error;
    PrefStore::Open((dir / "onematch.db").string(), &error)->SetString("Tutorial", "TRUE");
    return dir.string();
}

// A Classic game at HARD, reached through the menu as a player would.
void StartHardClassic(TestGame& game) {
    game.StepSeconds(4.1);
    game.Tap("Touch");
    game.StepSeconds(0.2);
    game.Tap("ClassicModeBtn");
    game.StepSeconds(0.8);
    game.Tap("HardLevelBtn");
    game.StepSeconds(0.6);
}

void BM_ClassicFrame(benchmark::State& state) {
    TestGame game(PlayedBefore());
    StartHardClassic(game);
    for (auto _ : state)
        game.Step(1);
}
BENCHMARK(BM_ClassicFrame);

void BM_ClassicFrameRender(benchmark::State& state) {
    TestGame game(PlayedBefore());
    StartHardClassic(game);
    for (auto _ : state) {
        game.Step(1);
        benchmark::DoNotOptimize(game.Screenshot("/dev/null"));
    }
}
BENCHMARK(BM_ClassicFrameRender)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace om
