// The world boards on the real server, in the test's process, against a SQLite file and
// against a redis-server the test starts: a genuine replay is entered, and every kind of
// forgery is refused with its reason; a board outlives a restart of the server and of its
// store; the day's deal is everyone's that day and another the next.
#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "BotGame.h"
#include "ChildProcess.h"
#include "LoopbackServer.h"
#include "TestClient.h"
#include "net/ScoreUpload.h"
#include "server/RedisClient.h"
#include "server/boards/RedisBoardStore.h"
#include "server/boards/SqliteBoardStore.h"

namespace om::server {
namespace {

using testing::BotGame;
using testing::ChildProcess;
using testing::LoopbackServer;
using testing::PlayBotGame;
using testing::TestClient;
using namespace std::chrono_literals;

constexpr int64_t kDayMs = 24LL * 3600 * 1000;
// In milliseconds, at 21:08:47 of that day, so adding one kDayMs lands on the next day at the same
// hour.
constexpr int64_t kStart = 1798837727000;  // 2027-01-01 in UTC

enum class Store { Sqlite, Redis };

// Runs each test once for each store. The folder and the redis port are chosen once in SetUp and
// stay the same for the whole test, which is why StartServer and StartRedis can be called a second
// time and find the data of the first run.
class BoardsTest : public ::testing::TestWithParam<Store> {
  protected:
    void SetUp() override {
        // mkdtemp writes the folder's real name over the X's, so this must be a writable array and
        // not a pointer to a literal.
        char pattern[] = "/tmp/onematch-boards-server-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        if (GetParam() == Store::Redis) {
            redisPort = ChildProcess::FreePort();
            StartRedis();
        }
    }
    void TearDown() override {
        // The server goes first, as its store still uses redis or the database file; the folder
        // goes last, when nothing writes to it any more.
        server.reset();
        StopRedis();
        std::filesystem::remove_all(dir);
    }
    // A redis-server that keeps its data in an append-only file in the test's folder, as the
    // deployment does.
    void StartRedis() {
        // With appendfsync always, a write is on disk before redis answers it, so an accepted
        // score survives the restart. Without daemonizing, the process stays the test's own child,
        // which Signal and Wait can reach.
        redis = std::make_unique<ChildProcess>(
            std::vector<std::string>{"redis-server", "--port", std::to_string(redisPort), "--bind",
                                     "127.0.0.1", "--dir", dir, "--save", "", "--appendonly", "yes",
                                     "--appendfsync", "always", "--daemonize", "no"});
        // The server connects to this port soon after, so redis must have said that it is ready. A
        // skip raised during SetUp keeps the test's body from running.
        if (!redis->IsStarted() || !redis->AwaitLine("Ready to accept connections", 10s))
            GTEST_SKIP() << "redis-server did not start (scripts/test installs it)";
    }
    // Does nothing for SQLite, where no process was made, so TearDown calls it for both stores.
    // SIGTERM asks redis to shut down in order, and the wait makes sure that its port and file are
    // free before StartRedis runs again.
    void StopRedis() {
        if (!redis)
            return;
        redis->Signal(SIGTERM);
        redis->Wait(10s);
        redis.reset();
    }
    void StartServer() {
        LoopbackServer::Boards boards;
        const std::string path = dir + "/boards.db";
        const std::string url = "redis://127.0.0.1:" + std::to_string(redisPort);
        const Store kind = GetParam();
        // The server calls this with its own io_context, so the store works on the server's loop.
        // Path and address are captured by value because they are locals of StartServer. Failures
        // use EXPECT, since ASSERT cannot be used in a function that returns a value.
        boards.makeStore = [kind, path, url](boost::asio::io_context& io) {
            std::unique_ptr<BoardStore> store;
            if (kind == Store::Sqlite) {
                std::string why;
                store = SqliteBoardStore::Open(io, path, &why);
                EXPECT_TRUE(store) << why;
            } else {
                store = std::make_unique<RedisBoardStore>(
                    std::make_shared<RedisClient>(io, *RedisUrl::Parse(url)));
            }
            return store;
        };
        // The server reads its time from the test, which moves it by adding to now; it is atomic
        // because the server runs on a thread of its own.
        boards.options.nowMs = [this] { return now.load(); };
        server = std::make_unique<LoopbackServer>(ServerOptions{}, std::move(boards));
    }
    // Connects a new player and keeps the welcome, in the order of connecting, so welcomes[0]
    // belongs to the first player made.
    std::unique_ptr<TestClient> Player(const std::string& name) {
        auto client = std::make_unique<TestClient>(server->Port(), "/boards");
        welcomes.push_back(client->Hello(name));
        return client;
    }
    // A missing answer is reported here, and the caller goes on with an empty ticket.
    net::TicketIssued Ticket(TestClient& c, const std::string& board) {
        c.Send(net::RequestTicket{board});
        std::optional<net::TicketIssued> t = c.Await<net::TicketIssued>();
        EXPECT_TRUE(t);
        return t.value_or(net::TicketIssued{});
    }
    // The answer to one score upload: "accepted" or the refusal's reason.
    std::string Upload(TestClient& c, const std::string& ticket, const std::string& recording,
                       net::ScoreAccepted* accepted = nullptr) {
        c.SendText(net::ScoreUpload{ticket, recording}.Encode(), true);
        // Messages of other kinds may come before the answer and are passed over, at most 20 in
        // all. The long wait leaves the server time to play the whole replay.
        for (int i = 0; i < 20; ++i) {
            std::optional<net::ServerMessage> m = c.Next(30s);
            if (!m)
                return "no answer";
            if (auto* a = std::get_if<net::ScoreAccepted>(&*m)) {
                // Filled only on acceptance; after a refusal the caller's struct keeps what it
                // held.
                if (accepted)
                    *accepted = *a;
                return "accepted";
            }
            if (auto* r = std::get_if<net::ScoreRefused>(&*m))
                return r->reason;
        }
        return "no answer";
    }
    // Without an answer this is a default standing, so the caller's own expectations report the
    // failure.
    net::BoardStanding Stand(TestClient& c, const std::string& board) {
        c.Send(net::RequestBoard{board});
        return c.Await<net::BoardStanding>().value_or(net::BoardStanding{});
    }

    std::string dir;
    uint16_t redisPort = 0;
    std::unique_ptr<ChildProcess> redis;
    std::unique_ptr<LoopbackServer> server;
    std::atomic<int64_t> now{kStart};
    std::vector<net::Welcome> welcomes;
};

// The seed travels as decimal text and is read back as a full 64-bit number.
uint64_t Seed(const net::TicketIssued& t) {
    return std::stoull(t.seed);
}

TEST_P(BoardsTest, AGenuineReplayIsEnteredAndEveryForgeryIsRefusedWithItsReason) {
    StartServer();
    auto ann = Player("Ann");
    auto bo = Player("Bo");
    const net::TicketIssued classic = Ticket(*ann, "classic-normal");
    const net::TicketIssued combo = Ticket(*ann, "combo-hard");
    // A second ticket for the same board as the first, so that below only the seed can tell the
    // two apart.
    const net::TicketIssued lost = Ticket(*ann, "classic-normal");
    EXPECT_NE(classic.seed, lost.seed) << "every ticket deals anew";
    // The games are played before the first upload: the server plays replays meanwhile on its
    // own thread, and one process runs one game engine at a time.
    std::optional<BotGame> won =
        PlayBotGame(Seed(classic), GameMode::CLASSIC, GameLevel::NORMAL, 99);
    std::optional<BotGame> cards = PlayBotGame(Seed(combo), GameMode::COMBO, GameLevel::HARD, 7);
    std::optional<BotGame> beaten =
        PlayBotGame(Seed(lost), GameMode::CLASSIC, GameLevel::NORMAL, 0);
    // The replays are judged before anything is uploaded: the refusals below mean something only
    // if the first game was really won and the last really lost.
    ASSERT_TRUE(won && cards && beaten);
    ASSERT_TRUE(won->outcome.Won());
    ASSERT_FALSE(beaten->outcome.Won());
    const std::string genuine = won->game.Encode();

    struct Case {
        const char* what;
        std::string recording;
        std::string ticket;
        const char* reason;
    };
    // Moves the touches of the first frame that has some, and nothing else. Seed and level still
    // fit the ticket, so only playing the replay can show that it ends differently.
    Recording touched = won->game;
    for (Recording::Frame& f : touched.frames) {
        if (!f.events.empty()) {
            for (InputEvent& e : f.events)
                e.position = {3, 3};
            break;
        }
    }
    // Flipping one bit is enough: the seed is no longer the one the ticket was issued for.
    Recording reseeded = won->game;
    reseeded.seed ^= 1;
    // Only the level named in the recording changes, which then belongs to another board than the
    // ticket's classic-normal.
    Recording harder = won->game;
    harder.SetInfo("level", "2");
    std::string forged = classic.ticket;
    // An A becomes a B and any other character an A, so the ticket differs from the real one
    // whatever stood there.
    forged[forged.size() / 2] = forged[forged.size() / 2] == 'A' ? 'B' : 'A';
    const Case cases[] = {
        {"an edited touch", touched.Encode(), classic.ticket, "different"},
        {"another seed", reseeded.Encode(), classic.ticket, "other_seed"},
        {"another level", harder.Encode(), classic.ticket, "other_board"},
        {"a file cut short", genuine.substr(0, genuine.size() - 40), classic.ticket, "damaged"},
        {"no replay", "", classic.ticket, "no_replay"},
        {"a ticket the server did not sign", genuine, forged, "bad_ticket"},
        {"another game's ticket", genuine, lost.ticket, "other_seed"},
    };
    // All of these are refused on Ann's own connection, and none of them uses up the ticket: the
    // same one is accepted further down.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Upload(*ann, c.ticket, c.recording), c.reason);
    }
    ann->Send(net::SubmitScore{classic.ticket, 1});
    EXPECT_EQ(ann->Await<net::ScoreRefused>()->reason, "no_replay") << "a score on its own";
    // The replay and the ticket are both genuine, but the ticket was issued to Ann. This comes
    // before her own upload, so the ticket is still unused.
    EXPECT_EQ(Upload(*bo, classic.ticket, genuine), "not_yours");

    net::ScoreAccepted accepted;
    ASSERT_EQ(Upload(*ann, classic.ticket, genuine, &accepted), "accepted");
    // The server works the score out from the replay, so it must agree with the game as it was
    // played here.
    EXPECT_EQ(accepted.score, *won->outcome.BoardScore());
    EXPECT_EQ(accepted.rank, 1);
    EXPECT_TRUE(accepted.isBest);
    EXPECT_EQ(Upload(*ann, classic.ticket, genuine), "twice");
    // A genuine replay with its own ticket, yet a lost Classic game has no place on the board.
    EXPECT_EQ(Upload(*ann, lost.ticket, beaten->game.Encode()), "lost");
    // Combo boards rank by the number of player1Combo, not by time.
    ASSERT_EQ(Upload(*ann, combo.ticket, cards->game.Encode(), &accepted), "accepted");
    EXPECT_EQ(accepted.score, cards->outcome.player1Combo);

    const net::BoardStanding board = Stand(*bo, "classic-normal");
    EXPECT_EQ(board.count, 1);
    ASSERT_EQ(board.top.size(), 1u);
    EXPECT_EQ(board.top[0].name, "Ann");
    EXPECT_EQ(board.top[0].score, *won->outcome.BoardScore());
    EXPECT_EQ(board.rank, 0) << "Bo is not on it";
    EXPECT_EQ(Stand(*ann, "classic-normal").rank, 1);

    // A ticket's time runs out.
    const net::TicketIssued late = Ticket(*ann, "combo-hard");
    // Eight days are past a ticket's life. The recording was made for another ticket, so the
    // answer also shows that the time is checked before the seed.
    now += 8 * kDayMs;
    EXPECT_EQ(Upload(*ann, late.ticket, cards->game.Encode()), "expired");
}

TEST_P(BoardsTest, ABoardOutlivesARestartOfTheServerAndOfItsStore) {
    StartServer();
    auto ann = Player("Ann");
    const net::TicketIssued t = Ticket(*ann, "combo-normal");
    std::optional<BotGame> game = PlayBotGame(Seed(t), GameMode::COMBO, GameLevel::NORMAL, 4);
    ASSERT_TRUE(game);
    ASSERT_EQ(Upload(*ann, t.ticket, game->game.Encode()), "accepted");
    // Client, server and store are taken down in this order, each before the one it depends on.
    ann.reset();
    server.reset();
    if (GetParam() == Store::Redis) {
        StopRedis();
        StartRedis();
    }
    // A new server on the same file or port: whatever it knows of the board can only come from the
    // store.
    StartServer();
    auto bo = Player("Bo");
    const net::BoardStanding board = Stand(*bo, "combo-normal");
    EXPECT_EQ(board.count, 1);
    ASSERT_EQ(board.top.size(), 1u);
    EXPECT_EQ(board.top[0].name, "Ann");
    EXPECT_EQ(board.top[0].score, game->outcome.player1Combo);
    // The key that signed the ticket is still the server's: the ticket reads, and names a
    // player this server (which kept its players in memory) now knows by another id.
    auto again = std::make_unique<TestClient>(server->Port(), "/boards");
    again->Hello("Ann", welcomes[0].id, welcomes[0].secret);
    // The ticket was used before the restart, but the answer is not "twice": whose ticket it is
    // gets checked first.
    EXPECT_EQ(Upload(*again, t.ticket, game->game.Encode()), "not_yours");
}

TEST_P(BoardsTest, TheDaysDealIsEveryonesThatDayAndAnotherTheNext) {
    StartServer();
    auto ann = Player("Ann");
    auto bo = Player("Bo");
    ann->Send(net::RequestDaily{});
    bo->Send(net::RequestDaily{});
    const std::optional<net::DailyChallenge> a = ann->Await<net::DailyChallenge>();
    const std::optional<net::DailyChallenge> b = bo->Await<net::DailyChallenge>();
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->day, "2027-01-01");
    ASSERT_EQ(a->boards.size(), 2u);
    ASSERT_EQ(b->boards.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        // The same seed gives both players the same deal, while the tickets differ because each is
        // bound to its player.
        EXPECT_EQ(a->boards[i].ticket.seed, b->boards[i].ticket.seed) << a->boards[i].board;
        EXPECT_NE(a->boards[i].ticket.ticket, b->boards[i].ticket.ticket) << "each player's own";
    }
    EXPECT_NE(a->boards[0].ticket.seed, a->boards[1].ticket.seed);
    EXPECT_EQ(a->boards[0].board, "daily-classic-2027-01-01");

    // Ann's first game of the day is on the day's board; the same ticket goes once.
    const net::TicketIssued& today = a->boards[0].ticket;
    std::optional<BotGame> game =
        PlayBotGame(Seed(today), GameMode::CLASSIC, GameLevel::NORMAL, 99);
    ASSERT_TRUE(game && game->outcome.Won());
    ASSERT_EQ(Upload(*ann, today.ticket, game->game.Encode()), "accepted");
    EXPECT_EQ(Upload(*ann, today.ticket, game->game.Encode()), "twice");
    // The earlier answer was taken before Ann's upload, so Bo has to ask again to see her on the
    // board.
    bo->Send(net::RequestDaily{});
    const std::optional<net::DailyChallenge> seen = bo->Await<net::DailyChallenge>();
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->boards[0].standing.top.size(), 1u);
    EXPECT_EQ(seen->boards[0].standing.top[0].name, "Ann");
    EXPECT_FALSE(seen->boards[0].isPlayed) << "Bo has not played it";
    ann->Send(net::RequestDaily{});
    EXPECT_TRUE(ann->Await<net::DailyChallenge>()->boards[0].isPlayed);

    // One day further both the deal and the board change, because the day is part of the board's
    // name.
    now += kDayMs;
    bo->Send(net::RequestDaily{});
    const std::optional<net::DailyChallenge> tomorrow = bo->Await<net::DailyChallenge>();
    ASSERT_TRUE(tomorrow);
    EXPECT_EQ(tomorrow->day, "2027-01-02");
    EXPECT_NE(tomorrow->boards[0].ticket.seed, b->boards[0].ticket.seed);
    EXPECT_TRUE(tomorrow->boards[0].standing.top.empty()) << "a new day, a new board";
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardsTest, ::testing::Values(Store::Sqlite, Store::Redis),
                         [](const ::testing::TestParamInfo<Store>& param) {
                             // Names the runs Stores/BoardsTest.<test>/Sqlite and /Redis instead
                             // of /0 and /1. GoogleTest accepts only letters, digits and
                             // underscores here.
                             return param.param == Store::Sqlite ? std::string("Sqlite")
                                                                 : std::string("Redis");
                         });

}  // namespace
}  // namespace om::server
