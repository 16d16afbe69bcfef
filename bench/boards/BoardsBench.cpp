// The world boards' costs on the server: the top 100 and a player's own rank on a board of
// 1,000,000 scores, in Redis and in SQLite (p50 and p99 of a request as the server makes it,
// answer handed back to its thread included), and the check of one Classic HARD replay, the
// game played through on the headless engine (replays checked per second on one core).
// Redis: a redis-server of the benchmark's own on a free loopback port, when it is installed.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "replay/ReplayCheck.h"
#include "server/BotGame.h"
#include "server/ChildProcess.h"
#include "server/RedisClient.h"
#include "server/boards/RedisBoardStore.h"
#include "server/boards/SqliteBoardStore.h"

namespace om::server {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kScores = 1000000;
const std::string kBoard = "classic-hard";

std::string PlayerOf(int i) {
    char id[24];
    std::snprintf(id, sizeof id, "p%07d", i);
    return id;
}

// Runs the io_context until done is set; an io_context that ran out of work stops, and must
// be restarted for the answer that the store's thread posts later.
void Wait(boost::asio::io_context& io, const bool& done) {
    while (!done) {
        io.restart();
        io.run_one_for(100ms);
    }
}

void Percentiles(benchmark::State& state, std::vector<double>& ms) {
    std::sort(ms.begin(), ms.end());
    if (ms.empty())
        return;
    state.counters["p50_ms"] = ms[ms.size() / 2];
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["max_ms"] = ms.back();
}

// The top 100 and a random player's rank, one request at a time.
void Stand(benchmark::State& state, boost::asio::io_context& io, BoardStore& store) {
    std::mt19937 random(7);
    std::vector<double> ms;
    for (auto _ : state) {
        bool done = false;
        size_t lines = 0;
        const auto start = Clock::now();
        store.Stand(kBoard, PlayerOf(static_cast<int>(random() % kScores)), 100,
                    [&](std::optional<BoardStore::Standing> s) {
                        lines = s ? s->top.size() : 0;
                        done = true;
                    });
        Wait(io, done);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (lines != 100)
            state.SkipWithError("the board did not answer with its top 100");
    }
    Percentiles(state, ms);
}

void BM_BoardTop100AndRank_Sqlite(benchmark::State& state) {
    static boost::asio::io_context io;
    static std::unique_ptr<SqliteBoardStore> store;
    if (!store) {
        const std::string dir = std::filesystem::temp_directory_path() / "onematch-boards-bench";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string why;
        store = SqliteBoardStore::Open(io, dir + "/boards.db", &why);
        std::vector<BoardStore::Entry> entries;
        std::mt19937 random(1);
        for (int i = 0; i < kScores; ++i)
            entries.push_back(
                {kBoard, PlayerOf(i), "Player", static_cast<int64_t>(30000 + random() % 600000)});
        if (!store || !store->Fill(entries)) {
            state.SkipWithError("cannot fill the SQLite board");
            return;
        }
    }
    Stand(state, io, *store);
}
BENCHMARK(BM_BoardTop100AndRank_Sqlite)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_BoardTop100AndRank_Redis(benchmark::State& state) {
    static boost::asio::io_context io;
    static std::unique_ptr<testing::ChildProcess> redis;
    static std::shared_ptr<RedisClient> client;
    static std::unique_ptr<RedisBoardStore> store;
    if (!store) {
        const uint16_t port = testing::ChildProcess::FreePort();
        redis = std::make_unique<testing::ChildProcess>(std::vector<std::string>{
            "redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
            "--appendonly", "no", "--daemonize", "no"});
        if (!redis->IsStarted() || !redis->AwaitLine("Ready to accept connections", 10s)) {
            state.SkipWithError("redis-server did not start");
            return;
        }
        client = std::make_shared<RedisClient>(
            io, *RedisUrl::Parse("redis://127.0.0.1:" + std::to_string(port)));
        store = std::make_unique<RedisBoardStore>(client);
        // A million scores, ten thousand to a script.
        const char* fill = R"(
for i = tonumber(ARGV[1]), tonumber(ARGV[2]) do
  local id = string.format('p%07d', i)
  redis.call('ZADD', KEYS[1], 30000 + (i * 7919) % 600000, id)
  redis.call('HSET', KEYS[2], id, 'Player')
end
return 1)";
        for (int from = 0; from < kScores; from += 10000) {
            client->CommandNow({"EVAL", fill, "2", RedisBoardStore::ScoresKey(kBoard),
                                RedisBoardStore::NamesKey(kBoard), std::to_string(from),
                                std::to_string(from + 9999)},
                               10000);
        }
    }
    Stand(state, io, *store);
}
BENCHMARK(BM_BoardTop100AndRank_Redis)->Iterations(2000)->Unit(benchmark::kMillisecond);

// One Classic HARD game as a person plays it (a second and a half to find each icon; the
// computer takes what they are too slow for), checked as the server checks a score.
void BM_CheckHardReplay(benchmark::State& state) {
    static std::optional<testing::BotGame> game;
    if (!game)
        game = testing::PlayBotGame(12345, GameMode::CLASSIC, GameLevel::HARD, 999, 90);
    if (!game) {
        state.SkipWithError("no game to check");
        return;
    }
    for (auto _ : state) {
        const ReplayCheck::Result r = ReplayCheck::Run(game->game);
        if (!r.bSame)
            state.SkipWithError(r.why.c_str());
    }
    state.counters["frames"] = static_cast<double>(game->game.frames.size());
    state.counters["game_s"] = game->outcome.playTime;
    state.counters["replays_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckHardReplay)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
}  // namespace om::server
