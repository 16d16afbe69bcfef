// The game's world boards' client, on its real network port, against onematch-server run as
// a process: a score made while the server cannot be reached waits in the store, and goes
// once the server is back, after a restart of the game in between; it is counted once, also
// when the game was closed before the server's answer came and sends it again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "BotGame.h"
#include "ChildProcess.h"
#include "ServerNode.h"
#include "TestClient.h"
#include "boards/WorldBoards.h"
#include "core/PrefKeys.h"
#include "platform/backend/net/NetConnector.h"
#include "platform/scene/Engine.h"

namespace om::server {
namespace {

using testing::BotGame;
using testing::ChildProcess;
using testing::Node;
using testing::PlayBotGame;
using testing::TestClient;
using namespace std::chrono_literals;

// One run of the game: an engine with the player's store and the real network, and the
// boards' client on it.
class GameRun {
  public:
    GameRun(const std::string& storePath, uint16_t port) {
        EngineServices s;
        std::string why;
        s.prefs = PrefStore::Open(storePath, &why);
        EXPECT_TRUE(s.prefs) << why;
        s.audio = std::make_unique<LoggingAudioDevice>();
        s.connect = NetConnector();
        engine = std::make_unique<Engine>(std::move(s));
        WorldBoards::Options o;
        o.serverUrl = "ws://127.0.0.1:" + std::to_string(port) + "/";
        o.playerName = "Ann";
        boards = std::make_unique<WorldBoards>(*engine, o);
    }
    ~GameRun() {
        boards.reset();
        engine.reset();
    }
    // Frames of 1/60 s, in real time (the network works meanwhile), until done holds.
    bool RunUntil(const std::function<bool()>& done, std::chrono::seconds most = 20s) {
        const auto until = std::chrono::steady_clock::now() + most;
        while (std::chrono::steady_clock::now() < until) {
            engine->Step(1.0 / 60);
            if (done())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        return false;
    }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WorldBoards> boards;
};

uint64_t StoredSeed(const std::string& storePath, const std::string& board) {
    std::string why;
    auto store = PrefStore::Open(storePath, &why);
    std::istringstream in(store ? store->GetString(keys::kWorldTicketPrefix + board) : "");
    uint64_t seed = 0;
    in >> seed;
    return seed;
}

net::BoardStanding Board(uint16_t port, const std::string& board) {
    TestClient viewer(port, "/boards");
    viewer.Hello("Viewer");
    viewer.Send(net::RequestBoard{board});
    return viewer.Await<net::BoardStanding>().value_or(net::BoardStanding{});
}

TEST(OfflineScore, GoesOnceWhenTheServerIsBackAfterARestartOfTheGameInBetween) {
    char pattern[] = "/tmp/onematch-offline-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string store = dir + "/onematch.db";
    Node server({"--data-dir", dir + "/server"});
    ASSERT_TRUE(server.port);
    const uint16_t nowhere = ChildProcess::FreePort();

    // Online first: the client keeps a ticket for each board.
    {
        GameRun run(store, server.port);
        ASSERT_TRUE(run.RunUntil([&] {
            return run.engine->Prefs().HasKey(keys::kWorldTicketPrefix + "classic-normal") &&
                   run.engine->Prefs().HasKey(keys::kWorldTicketPrefix + "combo-normal");
        }));
    }
    // The games are played from the tickets (one engine at a time in this process).
    const uint64_t classicSeed = StoredSeed(store, "classic-normal");
    const uint64_t comboSeed = StoredSeed(store, "combo-normal");
    std::optional<BotGame> classic =
        PlayBotGame(classicSeed, GameMode::CLASSIC, GameLevel::NORMAL, 99);
    std::optional<BotGame> combo = PlayBotGame(comboSeed, GameMode::COMBO, GameLevel::NORMAL, 3);
    ASSERT_TRUE(classic && combo && classic->outcome.Won());

    // The server cannot be reached: the Classic game's score waits in the store.
    {
        GameRun run(store, nowhere);
        ASSERT_EQ(run.boards->TakeSeed(GameMode::CLASSIC, GameLevel::NORMAL), classicSeed);
        run.boards->GameRecorded(classic->game, classic->outcome);
        run.RunUntil([] { return false; }, 1s);
        EXPECT_EQ(run.boards->WaitingScores(), 1);
    }
    EXPECT_EQ(Board(server.port, "classic-normal").count, 0);
    // The game is started again and finds the server: the score goes, and is answered.
    {
        GameRun run(store, server.port);
        ASSERT_TRUE(run.RunUntil([&] { return run.boards->WaitingScores() == 1; }))
            << "the waiting score is read from the store";
        ASSERT_TRUE(run.RunUntil([&] { return run.boards->WaitingScores() == 0; }));
    }
    net::BoardStanding board = Board(server.port, "classic-normal");
    ASSERT_EQ(board.count, 1);
    EXPECT_EQ(board.top[0].name, "Ann");
    EXPECT_EQ(board.top[0].score, *classic->outcome.BoardScore());

    // A game closed after sending but before the answer: the next run sends it again, the
    // server has it already, and the client lets it go.
    {
        GameRun run(store, server.port);
        ASSERT_TRUE(run.RunUntil([&] { return run.boards->IsOnline(); }));
        ASSERT_EQ(run.boards->TakeSeed(GameMode::COMBO, GameLevel::NORMAL), comboSeed);
        run.boards->GameRecorded(combo->game, combo->outcome);
        // No frame runs from here: the answer stays unread.
        for (int i = 0; i < 200 && Board(server.port, "combo-normal").count == 0; ++i)
            std::this_thread::sleep_for(20ms);
        EXPECT_EQ(run.boards->WaitingScores(), 1);
    }
    {
        GameRun run(store, server.port);
        ASSERT_TRUE(run.RunUntil([&] { return run.boards->IsOnline(); }));
        ASSERT_TRUE(run.RunUntil([&] { return run.boards->WaitingScores() == 0; }));
    }
    {
        GameRun run(store, server.port);
        run.RunUntil([] { return false; }, 1s);
        EXPECT_EQ(run.boards->WaitingScores(), 0) << "nothing is left to send";
    }
    EXPECT_EQ(Board(server.port, "combo-normal").count, 1);
    EXPECT_EQ(Board(server.port, "combo-normal").top[0].score, combo->outcome.player1Combo);
    EXPECT_EQ(Board(server.port, "classic-normal").count, 1);
    EXPECT_EQ(server.Stop(), 0);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace om::server
