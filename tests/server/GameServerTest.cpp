#include "server/GameServer.h"

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DelayProxy.h"
#include "LoopbackServer.h"
#include "TestClient.h"
#include "net/MessageCodec.h"
#include "net/Protocol.h"

namespace om::server {
namespace {

using testing::DelayProxy;
using testing::LoopbackServer;
using testing::TestClient;
using namespace std::chrono_literals;

constexpr int64_t kMs = 1000;

// One player as the tests drive it: the connection and what it was last told of its top
// card and of the centre card.
struct Player {
    std::unique_ptr<TestClient> client;
    net::Welcome welcome;
    int seat = 0;
    std::vector<int32_t> card;
    std::vector<int32_t> centre;
    int32_t number = 0;

    void See(const net::Deal& deal) {
        card = deal.card;
        centre = deal.centreCard;
        number = deal.centre;
    }
    void See(const net::Take& take) {
        centre = take.centreCard;
        number = take.centre;
        if (!take.card.empty())
            card = take.card;
    }
    int32_t SharedIcon() const {
        for (int32_t icon : card) {
            if (std::find(centre.begin(), centre.end(), icon) != centre.end())
                return icon;
        }
        return 0;
    }
    int32_t OtherIcon() const {
        for (int32_t icon : card) {
            if (icon != SharedIcon())
                return icon;
        }
        return 0;
    }
    net::TouchIcon Match() const { return net::TouchIcon{number, SharedIcon(), 1.5}; }
};

class GameServerTest : public ::testing::Test {
  protected:
    Player Connect(const std::string& name, uint16_t port = 0) {
        Player p;
        p.client = std::make_unique<TestClient>(port ? port : server.Port());
        p.welcome = p.client->Hello(name);
        return p;
    }
    // A room at `level` with `count` players in it, the first its host.
    std::vector<Player> Room(int count, net::RoomLevel level = net::RoomLevel::EASY,
                             const std::vector<uint16_t>& ports = {}) {
        std::vector<Player> players;
        for (int i = 0; i < count; ++i) {
            const uint16_t port = i < static_cast<int>(ports.size()) ? ports[size_t(i)] : 0;
            players.push_back(Connect("P" + std::to_string(i), port));
        }
        players[0].client->Send(net::CreateRoom{level});
        const std::optional<net::RoomState> created = players[0].client->Await<net::RoomState>();
        EXPECT_TRUE(created);
        code = created ? created->code : "";
        for (int i = 1; i < count; ++i) {
            players[size_t(i)].client->Send(net::JoinRoom{code});
            const std::optional<net::RoomState> joined =
                players[size_t(i)].client->Await<net::RoomState>();
            EXPECT_TRUE(joined);
            players[size_t(i)].seat = joined ? joined->you : -1;
        }
        return players;
    }
    void Start(std::vector<Player>& players) {
        players[0].client->Send(net::StartGame{});
        for (Player& p : players) {
            const std::optional<net::Deal> deal = p.client->Await<net::Deal>();
            ASSERT_TRUE(deal);
            p.See(*deal);
        }
    }
    // Everyone hears the take; the clock then moves past the wait that follows it.
    net::Take AwaitTake(std::vector<Player>& players) {
        net::Take first;
        for (size_t i = 0; i < players.size(); ++i) {
            const std::optional<net::Take> take = players[i].client->Await<net::Take>();
            EXPECT_TRUE(take) << "player " << i;
            if (!take)
                continue;
            players[i].See(*take);
            if (i == 0)
                first = *take;
        }
        server.TheClock().Advance((net::kTakeWaitMs + 100) * kMs);
        return first;
    }

    LoopbackServer server;
    std::string code;
};

// Whole games through the server, each player touching the icon its top card shares with
// the centre card in turn, to the result that ranks them.
TEST_F(GameServerTest, RoomsOfTwoAndEightPlayToTheirResult) {
    struct Game {
        int players;
        net::RoomLevel level;
        int cards;
    };
    for (const Game game :
         {Game{2, net::RoomLevel::NORMAL, 31}, Game{8, net::RoomLevel::EASY, 21}}) {
        std::vector<Player> players = Room(game.players, game.level);
        Start(players);
        std::vector<int32_t> taken(size_t(game.players), 1);
        // Seat s takes s + 1 cards in each round, so that the piles differ.
        std::vector<int> round;
        for (int seat = 0; seat < game.players; ++seat)
            round.insert(round.end(), size_t(seat + 1), seat);
        for (size_t turn = 0; !players[0].centre.empty(); ++turn) {
            Player& taker = players[size_t(round[turn % round.size()])];
            taker.client->Send(taker.Match());
            const net::Take take = AwaitTake(players);
            ASSERT_EQ(take.seat, taker.seat);
            ++taken[size_t(take.seat)];
            ASSERT_EQ(take.counts, taken);
        }
        int total = 0;
        for (int32_t t : taken)
            total += t;
        EXPECT_EQ(total, game.cards);
        for (Player& p : players) {
            const std::optional<net::Result> result = p.client->Await<net::Result>();
            ASSERT_TRUE(result);
            ASSERT_EQ(result->ranking.size(), size_t(game.players));
            for (size_t k = 0; k < result->ranking.size(); ++k) {
                const net::Rank& r = result->ranking[k];
                EXPECT_EQ(r.cards, taken[size_t(r.seat)]);
                if (k > 0) {
                    EXPECT_LE(r.cards, result->ranking[k - 1].cards);
                    EXPECT_EQ(r.rank == result->ranking[k - 1].rank,
                              r.cards == result->ranking[k - 1].cards);
                }
            }
        }
    }
}

// Every request that must be refused gets its own error and changes nothing: the others hear
// nothing of it, and the game goes on as before.
TEST_F(GameServerTest, RefusedRequestsChangeNothing) {
    std::vector<Player> players = Room(2);
    Start(players);
    Player& guest = players[1];
    const Player& host = players[0];
    const std::string oversize =
        R"({"v":1,"t":"name","name":")" + std::string(net::kMaxClientMessageBytes, 'a') + "\"}";
    net::TouchIcon stale = guest.Match();
    stale.centre -= 1;
    net::TouchIcon notMine = guest.Match();
    for (int32_t icon = 1; icon <= 21; ++icon) {
        if (std::find(guest.card.begin(), guest.card.end(), icon) == guest.card.end()) {
            notMine.icon = icon;
            break;
        }
    }
    struct Bad {
        const char* what;
        std::string text;
        net::ErrorCode code;
        bool isBinary = false;
    };
    const std::vector<Bad> cases = {
        {"not JSON", "{nope", net::ErrorCode::Malformed},
        {"a binary message", "{\"v\":1,\"t\":\"leave\"}", net::ErrorCode::Malformed, true},
        {"too large", oversize, net::ErrorCode::TooLarge},
        {"another version", R"({"v":9,"t":"leave"})", net::ErrorCode::Version},
        {"unknown type", R"({"v":1,"t":"win"})", net::ErrorCode::UnknownType},
        {"a field of the wrong type", R"({"v":1,"t":"touch","centre":"2","icon":3})",
         net::ErrorCode::Malformed},
        {"another player's id", R"({"v":1,"t":"leave","id":")" + host.welcome.id + "\"}",
         net::ErrorCode::SpoofedId},
        {"a second hello", R"({"v":1,"t":"hello"})", net::ErrorCode::HelloFirst},
        {"start by a guest", R"({"v":1,"t":"start"})", net::ErrorCode::NotHost},
        {"create while in a room", R"({"v":1,"t":"create","level":"EASY"})",
         net::ErrorCode::InRoom},
        {"join another room", R"({"v":1,"t":"join","code":"QQQQQ"})", net::ErrorCode::InRoom},
        {"a touch on an old centre card", net::MessageCodec::Encode(stale), net::ErrorCode::Late},
        {"an icon not on the card", net::MessageCodec::Encode(notMine), net::ErrorCode::BadIcon},
    };
    for (const Bad& bad : cases) {
        guest.client->SendText(bad.text, bad.isBinary);
        EXPECT_EQ(guest.client->AwaitError(), bad.code) << bad.what;
    }
    // A stranger cannot claim the host's id without its secret, nor act before its hello.
    TestClient stranger(server.Port());
    stranger.Send(net::TouchIcon{2, 1, 0});
    EXPECT_EQ(stranger.AwaitError(), net::ErrorCode::HelloFirst);
    stranger.Send(net::Hello{host.welcome.id, "not-the-secret", "Host?"});
    EXPECT_EQ(stranger.AwaitError(), net::ErrorCode::Auth);
    stranger.Send(net::JoinRoom{code});
    EXPECT_EQ(stranger.AwaitError(), net::ErrorCode::HelloFirst);

    EXPECT_FALSE(host.client->Next(200ms)) << "the host heard of a refused request";
    guest.client->Send(guest.Match());
    const net::Take take = AwaitTake(players);
    EXPECT_EQ(take.seat, 1);
    EXPECT_EQ(take.counts, (std::vector<int32_t>{1, 2}));
}

TEST_F(GameServerTest, TouchesOutOfTurnAreRefused) {
    std::vector<Player> players = Room(2);
    players[1].client->Send(net::TouchIcon{2, 1, 0});
    EXPECT_EQ(players[1].client->AwaitError(), net::ErrorCode::NotPlaying);
    Start(players);
    // Right after a take nobody may touch for half a second.
    players[1].client->Send(players[1].Match());
    for (Player& p : players)
        p.See(*p.client->Await<net::Take>());
    players[0].client->Send(players[0].Match());
    EXPECT_EQ(players[0].client->AwaitError(), net::ErrorCode::Wait);
    server.TheClock().Advance(600 * kMs);
    // A wrong icon locks its player for a second; the other plays on.
    players[0].client->Send(net::TouchIcon{players[0].number, players[0].OtherIcon(), 0});
    EXPECT_EQ(players[1].client->Await<net::Lock>()->seat, 0);
    EXPECT_EQ(players[0].client->Await<net::Lock>()->ms, net::kWrongTouchLockMs);
    players[0].client->Send(players[0].Match());
    EXPECT_EQ(players[0].client->AwaitError(), net::ErrorCode::Locked);
    players[1].client->Send(players[1].Match());
    EXPECT_EQ(AwaitTake(players).seat, 1);
    server.TheClock().Advance(600 * kMs);
    players[0].client->Send(players[0].Match());
    EXPECT_EQ(AwaitTake(players).seat, 0);
}

TEST_F(GameServerTest, GuessingCodesIsCutShort) {
    std::vector<Player> players = Room(1);
    Player guesser = Connect("Guess");
    int noRoom = 0;
    for (int i = 0; i < 10; ++i) {
        // Valid codes that (almost surely) name no room.
        guesser.client->Send(net::JoinRoom{i % 2 ? "ACDEF" : "YXWVU"});
        noRoom += guesser.client->AwaitError() == net::ErrorCode::NoRoom ? 1 : 0;
    }
    EXPECT_EQ(noRoom, 10);
    // The right code no longer helps on this connection; another connection joins with it.
    guesser.client->Send(net::JoinRoom{code});
    EXPECT_EQ(guesser.client->AwaitError(), net::ErrorCode::TooManyJoins);
    guesser.client->Send(net::JoinRoom{"bad"});
    EXPECT_EQ(guesser.client->AwaitError(), net::ErrorCode::TooManyJoins);
    Player other = Connect("Other");
    other.client->Send(net::JoinRoom{code});
    EXPECT_EQ(other.client->Await<net::RoomState>()->players.size(), 2u);
    Player typo = Connect("Typo");
    typo.client->Send(net::JoinRoom{"ACD0F"});
    EXPECT_EQ(typo.client->AwaitError(), net::ErrorCode::BadCode);
}

TEST_F(GameServerTest, NewConnectionsFromOneAddressShareItsJoinAttempts) {
    std::vector<Player> players = Room(1);
    // Every connection gives ten attempts of its own; together they reach the address's bound.
    int tries = 0;
    std::vector<Player> guessers;
    while (tries < AddressJoins::kPerMinute) {
        guessers.push_back(Connect("Guess"));
        for (int i = 0; i < 10 && tries < AddressJoins::kPerMinute; ++i, ++tries) {
            guessers.back().client->Send(net::JoinRoom{"YXWVU"});
            ASSERT_EQ(guessers.back().client->AwaitError(), net::ErrorCode::NoRoom) << tries;
        }
    }
    Player fresh = Connect("Fresh");
    fresh.client->Send(net::JoinRoom{code});
    EXPECT_EQ(fresh.client->AwaitError(), net::ErrorCode::TooManyJoins);
    server.TheClock().Advance(61 * 1000 * kMs);
    fresh.client->Send(net::JoinRoom{code});
    EXPECT_EQ(fresh.client->Await<net::RoomState>()->players.size(), 2u) << "a minute later";
}

TEST_F(GameServerTest, AFloodIsRateLimitedAndTheConnectionStays) {
    Player p = Connect("Flood");
    for (int i = 0; i < 100; ++i)
        p.client->Send(net::Ping{i, 0});
    int pongs = 0;
    int limited = 0;
    while (std::optional<net::ServerMessage> m = p.client->Next(300ms)) {
        pongs += std::holds_alternative<net::Pong>(*m) ? 1 : 0;
        if (const auto* e = std::get_if<net::Error>(&*m))
            limited += e->code == net::ErrorCode::RateLimited ? 1 : 0;
    }
    EXPECT_LT(pongs, 100);
    EXPECT_GT(limited, 0);
    std::this_thread::sleep_for(1100ms);
    p.client->Send(net::Ping{7, 3.5});
    const std::optional<net::Pong> pong = p.client->Await<net::Pong>();
    ASSERT_TRUE(pong);
    EXPECT_EQ(pong->n, 7);
    EXPECT_EQ(pong->clientTime, 3.5);
}

TEST_F(GameServerTest, ADroppedPlayerComesBackWithItsCardsWithinThirtySeconds) {
    std::vector<Player> players = Room(2);
    Start(players);
    players[1].client->Send(players[1].Match());
    AwaitTake(players);
    const net::Welcome guest = players[1].welcome;
    players[1].client->Drop();
    EXPECT_EQ(players[0].client->Await<net::PlayerDropped>()->seat, 1);

    server.TheClock().Advance(25 * 1000 * kMs);
    TestClient back(server.Port());
    const net::Welcome again = back.Hello("P1", guest.id, guest.secret);
    EXPECT_EQ(again.id, guest.id);
    EXPECT_EQ(again.secret, "") << "a known player is not given a new secret";
    back.Send(net::RejoinRoom{code});
    EXPECT_EQ(back.Await<net::RoomState>()->you, 1);
    const std::optional<net::Deal> deal = back.Await<net::Deal>();
    ASSERT_TRUE(deal);
    EXPECT_EQ(deal->counts, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(deal->card, players[1].card);
    EXPECT_EQ(players[0].client->Await<net::PlayerBack>()->seat, 1);

    back.Drop();
    EXPECT_EQ(players[0].client->Await<net::PlayerDropped>()->seat, 1);
    server.TheClock().Advance(31 * 1000 * kMs);
    EXPECT_EQ(players[0].client->Await<net::PlayerOut>()->seat, 1);
    TestClient late(server.Port());
    late.Hello("P1", guest.id, guest.secret);
    late.Send(net::RejoinRoom{code});
    EXPECT_EQ(late.AwaitError(), net::ErrorCode::Gone);
}

// Two touches on one centre card from a near player and one behind a slow network: within
// the cap the one made first wins although it arrives last; beyond it, arrival decides.
TEST_F(GameServerTest, RacesAreJudgedByArrivalLessHalfTheRoundTrip) {
    struct Race {
        const char* what;
        std::chrono::milliseconds oneWay;     // the far player's delay each way
        std::chrono::milliseconds nearLater;  // how long after the far touch the near one is sent
        int winner;                           // the far player is seat 1
    };
    const std::vector<Race> races = {
        {"within the cap", 60ms, 30ms, 1},
        {"beyond the cap", 200ms, 50ms, 0},
    };
    for (const Race& race : races) {
        DelayProxy far(server.Port(), race.oneWay);
        std::vector<Player> players = Room(2, net::RoomLevel::EASY, {0, far.Port()});
        Start(players);
        // The server has measured the far round trip by now (its first pings come quickly).
        std::this_thread::sleep_for(race.oneWay * 2 + 600ms);
        players[1].client->Send(players[1].Match());
        std::this_thread::sleep_for(race.nearLater);
        players[0].client->Send(players[0].Match());
        const std::optional<net::Take> take = players[0].client->Await<net::Take>();
        ASSERT_TRUE(take) << race.what;
        EXPECT_EQ(take->seat, race.winner) << race.what;
        const Player& loser = players[size_t(1 - race.winner)];
        EXPECT_EQ(loser.client->AwaitError(), net::ErrorCode::Late) << race.what;
    }
}

// A player who only waits (its client answering the pings) stays; a client that answers
// nothing is closed once it has been silent for the limit.
TEST(GameServerSilenceTest, OnlyASilentConnectionIsClosed) {
    ServerOptions options;
    // Well above the one-second pings, as in use (20 s).
    options.silentMs = 1500;
    LoopbackServer server(options);
    TestClient waiting(server.Port());
    waiting.Hello("Waiting");
    waiting.Send(net::CreateRoom{net::RoomLevel::EASY});
    ASSERT_TRUE(waiting.Await<net::RoomState>());

    namespace beast = boost::beast;
    boost::asio::io_context io;
    beast::websocket::stream<boost::asio::ip::tcp::socket> frozen(io);
    frozen.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), server.Port()});
    frozen.handshake("127.0.0.1", "/");

    std::this_thread::sleep_for(3000ms);
    EXPECT_FALSE(waiting.AwaitClosed(0ms));
    waiting.Send(net::Ping{1, 0});
    EXPECT_TRUE(waiting.Await<net::Pong>());
    // The frozen client's socket holds the pings it never answered, then the end.
    char bytes[4096];
    ssize_t got = 0;
    do {
        got = recv(frozen.next_layer().native_handle(), bytes, sizeof bytes, MSG_DONTWAIT);
    } while (got > 0);
    EXPECT_TRUE(got == 0 || errno == ECONNRESET) << "the silent connection is still open";
}

TEST_F(GameServerTest, StoppingTellsEveryClientFirst) {
    std::vector<Player> players = Room(2);
    server.Stop();
    for (Player& p : players) {
        EXPECT_EQ(p.client->Await<net::Shutdown>()->reason, "stopping");
        EXPECT_TRUE(p.client->AwaitClosed());
    }
}

}  // namespace
}  // namespace om::server
