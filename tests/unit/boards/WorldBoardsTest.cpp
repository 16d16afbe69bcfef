// The world boards' client against a server played by the test through FakeNetwork: tickets
// held in the store and dealt from once, scores sent with their replays and kept until the
// server answered them, across a lost connection and a restart of the game, and the day's
// challenge counted once.
#include "boards/WorldBoards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <memory>
#include <string>
#include <vector>

#include "core/PrefKeys.h"
#include "net/MessageCodec.h"
#include "net/ScoreUpload.h"
#include "platform/net/FakeNetwork.h"
#include "platform/replay/Recording.h"
#include "platform/scene/Engine.h"

namespace om {
namespace {

constexpr int64_t kNow = 1798837727000;  // 2027-01-01 in UTC
const std::string kToday = "2027-01-01";

// One run of the game: an engine with a store that outlives it (so a restart reads it
// again), the network the test answers, and the boards' client.
class GameRun {
  public:
    GameRun(std::shared_ptr<std::string> storePath, FakeNetwork& network, int64_t* now) {
        EngineServices s;
        std::string why;
        s.prefs = PrefStore::Open(*storePath, &why);
        s.audio = std::make_unique<LoggingAudioDevice>();
        s.connect = network.MakeConnector();
        engine = std::make_unique<Engine>(std::move(s));
        WorldBoards::Options o;
        o.serverUrl = "ws://127.0.0.1:1/";
        o.playerName = "Ann";
        o.nowMs = [now] { return *now; };
        boards = std::make_unique<WorldBoards>(*engine, o);
    }
    ~GameRun() {
        boards.reset();
        engine.reset();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i)
            engine->Step(1.0 / 60);
    }
    PrefStore& Store() { return engine->Prefs(); }
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WorldBoards> boards;
};

// The far end as the server plays it: what the game sent, read as requests.
struct Server {
    FakeNetwork network;
    FakePeer* peer = nullptr;
    std::vector<std::string> texts;  // the requests' wire types, in order
    std::vector<net::ScoreUpload> scores;

    // Accepts the newest connection and answers its hello.
    void Welcome(GameRun& run, const std::string& secret = "s3cret") {
        run.Frames();
        peer = network.Last();
        ASSERT_NE(peer, nullptr);
        peer->Accept();
        Read();
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), "hello");
        Answer(net::Welcome{"p1", secret, "Ann"});
        run.Frames();
        Read();
    }
    void Answer(const net::ServerMessage& m) { peer->Send(net::MessageCodec::Encode(m)); }
    void Read() {
        for (const std::string& bytes : peer->TakeReceived()) {
            std::string why;
            if (auto upload = net::ScoreUpload::Decode(bytes, &why)) {
                scores.push_back(*upload);
                continue;
            }
            auto d = net::MessageCodec::DecodeClient(bytes);
            ASSERT_TRUE(d.IsValid()) << bytes;
            texts.push_back(d.type);
        }
    }
    int Count(const std::string& type) const {
        return static_cast<int>(std::count(texts.begin(), texts.end(), type));
    }
};

net::TicketIssued Ticket(const std::string& board, uint64_t seed,
                         int64_t expires = kNow + 86400000) {
    return net::TicketIssued{board, "ticket-" + std::to_string(seed), std::to_string(seed),
                             expires};
}

// A finished game of that seed, as the recorder hands it over.
Recording Game(uint64_t seed) {
    Recording r;
    r.kind = Recording::Kind::Game;
    r.seed = seed;
    r.frames.resize(3);
    return r;
}

GameOutcome Won(GameMode mode) {
    GameOutcome o;
    o.mode = mode;
    o.level = GameLevel::HARD;
    o.player1Cards = 30;
    o.player2Cards = 27;
    o.player1Combo = 12;
    o.playTime = 61.5f;
    return o;
}

class WorldBoardsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/onematch-boards-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        path = std::make_shared<std::string>(dir + "/onematch.db");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string dir;
    std::shared_ptr<std::string> path;
    int64_t now = kNow;
};

TEST_F(WorldBoardsTest, AsksForEveryBoardsTicketAndTheDayAndDealsFromATicketOnce) {
    Server server;
    GameRun run(path, server.network, &now);
    server.Welcome(run);
    EXPECT_EQ(run.Store().GetString(keys::kOnlineId), "p1");
    EXPECT_EQ(run.Store().GetString(keys::kOnlineSecret), "s3cret");
    EXPECT_EQ(server.Count("ticket"), 4);
    EXPECT_EQ(server.Count("daily"), 1);
    EXPECT_EQ(run.boards->TakeSeed(GameMode::CLASSIC, GameLevel::HARD), std::nullopt)
        << "no ticket yet: a plain deal";

    server.Answer(Ticket("classic-hard", 77));
    server.Answer(Ticket("combo-normal", 78, kNow + 60000));  // ends within the hour
    run.Frames();
    EXPECT_EQ(run.boards->TakeSeed(GameMode::CLASSIC, GameLevel::HARD), 77u);
    EXPECT_EQ(run.boards->TakeSeed(GameMode::CLASSIC, GameLevel::HARD), std::nullopt)
        << "a ticket deals one game";
    EXPECT_EQ(run.boards->TakeSeed(GameMode::COMBO, GameLevel::NORMAL), std::nullopt)
        << "a ticket about to end is not dealt from";
    EXPECT_EQ(run.boards->TakeSeed(GameMode::MULTI, GameLevel::HARD), std::nullopt);
    server.Read();
    EXPECT_EQ(server.Count("ticket"), 6) << "a used or ending ticket is replaced";
}

TEST_F(WorldBoardsTest, AScoreGoesWithItsReplayAndStaysUntilTheServerAnswers) {
    Server server;
    {
        GameRun run(path, server.network, &now);
        server.Welcome(run);
        server.Answer(Ticket("classic-hard", 77));
        run.Frames();
        ASSERT_EQ(run.boards->TakeSeed(GameMode::CLASSIC, GameLevel::HARD), 77u);
        // The connection goes during the game: the score waits.
        server.peer->Drop("network down");
        run.Frames();
        run.boards->GameRecorded(Game(77), Won(GameMode::CLASSIC));
        run.Frames();
        EXPECT_EQ(run.boards->WaitingScores(), 1);
        EXPECT_TRUE(server.scores.empty());
        // A game not dealt from a ticket, and a lost one, send nothing.
        run.boards->GameRecorded(Game(5), Won(GameMode::CLASSIC));
        EXPECT_EQ(run.boards->WaitingScores(), 1);
    }
    // The game is closed and started again before the server is back.
    {
        GameRun run(path, server.network, &now);
        EXPECT_EQ(server.network.Peers().size(), 1u) << "nothing before the store is open";
        server.Welcome(run);
        ASSERT_EQ(server.scores.size(), 1u);
        EXPECT_EQ(server.scores[0].ticket, "ticket-77");
        Recording sent;
        std::string why;
        ASSERT_TRUE(Recording::Decode(server.scores[0].recording, sent, &why)) << why;
        EXPECT_EQ(sent.seed, 77u);
        // Too busy: kept, and sent again on the next connection.
        server.Answer(net::ScoreRefused{"ticket-77", "busy", ""});
        run.Frames();
        EXPECT_EQ(run.boards->WaitingScores(), 1);
        server.peer->Drop("restart");
        run.Frames(300);
        server.Welcome(run);
        ASSERT_EQ(server.scores.size(), 2u);
        server.Answer(net::ScoreAccepted{"ticket-77", "classic-hard", 61500, 3, true});
        run.Frames();
        EXPECT_EQ(run.boards->WaitingScores(), 0);
    }
    // Answered: a later run sends it no more.
    {
        GameRun run(path, server.network, &now);
        server.Welcome(run);
        EXPECT_EQ(server.scores.size(), 2u);
        EXPECT_EQ(run.boards->WaitingScores(), 0);
    }
}

TEST_F(WorldBoardsTest, TheDaysFirstGameCountsAndLaterOnesArePractice) {
    Server server;
    GameRun run(path, server.network, &now);
    server.Welcome(run);
    bool counted = true;
    EXPECT_EQ(run.boards->StartDaily(GameMode::CLASSIC, &counted), std::nullopt)
        << "the day's deal is the server's";
    EXPECT_FALSE(run.boards->Daily().isKnown);
    net::DailyChallenge day{kToday, {}};
    for (const char* mode : {"classic", "combo"}) {
        const std::string board = std::string("daily-") + mode + "-" + kToday;
        net::DailyBoard b{board, mode, Ticket(board, mode[1] == 'l' ? 500 : 501), false, {}};
        b.standing = net::BoardStanding{board, 3, {{1, "Bo", 48000}}, 0, 0};
        day.boards.push_back(b);
    }
    server.Answer(day);
    run.Frames();
    const DailyState state = run.boards->Daily();
    EXPECT_TRUE(state.isKnown);
    EXPECT_EQ(state.day, kToday);
    ASSERT_EQ(state.classic.standing.top.size(), 1u);
    EXPECT_EQ(state.classic.standing.top[0].name, "Bo");
    EXPECT_FALSE(state.classic.isPlayed);

    EXPECT_EQ(run.boards->StartDaily(GameMode::CLASSIC, &counted), 500u);
    EXPECT_TRUE(counted);
    EXPECT_TRUE(run.boards->Daily().classic.isPlayed);
    EXPECT_FALSE(run.boards->Daily().combo.isPlayed);
    run.boards->GameRecorded(Game(500), Won(GameMode::CLASSIC));
    run.Frames();
    server.Read();
    EXPECT_EQ(server.scores.size(), 1u);
    // The same deal again is practice: nothing goes to the board.
    EXPECT_EQ(run.boards->StartDaily(GameMode::CLASSIC, &counted), 500u);
    EXPECT_FALSE(counted);
    run.boards->GameRecorded(Game(500), Won(GameMode::CLASSIC));
    run.Frames();
    server.Read();
    EXPECT_EQ(server.scores.size(), 1u);
    // The next day the day's deal is unknown until the server tells it.
    now += 24 * 3600 * 1000;
    EXPECT_EQ(run.boards->StartDaily(GameMode::CLASSIC, &counted), std::nullopt);
}

TEST(WorldBoardsDay, IsTheDateInUtc) {
    EXPECT_EQ(WorldBoards::DayOf(0), "1970-01-01");
    EXPECT_EQ(WorldBoards::DayOf(kNow), kToday);
    EXPECT_EQ(WorldBoards::DayOf(951782400000), "2000-02-29");
    EXPECT_EQ(WorldBoards::DayOf(951868799999), "2000-02-29");
    EXPECT_EQ(WorldBoards::DayOf(-1), "1969-12-31");
}

}  // namespace
}  // namespace om
