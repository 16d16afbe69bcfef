// The client's state machine against a server played by the test through the fake network:
// first contact and stored credentials, rooms, a game the server judges, and what happens
// when the connection goes.
#include "online/OnlineSession.h"

#include <gtest/gtest.h>

#include <typeinfo>

#include "core/PrefKeys.h"
#include "net/MessageCodec.h"
#include "platform/net/FakeNetwork.h"
#include "platform/store/PrefStore.h"

namespace om {
namespace {

using Phase = OnlineSession::Phase;
using Kind = OnlineEvent::Kind;

// Time is the fixture's own: now starts at 100 and moves only in Frame, so waits are tested
// without sleeping. The session holds a bare pointer to prefs, so it is declared after prefs and
// destroyed before it.
class OnlineSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        prefs = PrefStore::Open(":memory:", &error);
        ASSERT_TRUE(prefs) << error;
    }

    // Can be called again in one test. The new session shares prefs and network with the last one,
    // which makes it act like a restarted game that finds its stored credentials. The connector is
    // captured by value because the session keeps using it after this function returns.
    void Begin(const std::string& url = "ws://game.test/") {
        OnlineSession::Options o;
        o.serverUrl = url;
        auto connect = network.MakeConnector();
        o.connect = [connect](const std::string& to) { return connect(to, nullptr); };
        o.prefs = prefs.get();
        o.defaultName = "Ann";
        session = std::make_unique<OnlineSession>(std::move(o), now);
    }
    // The newest connection. After a reconnect or a redirect this is a different peer, and the
    // earlier ones are reached through network.Peers().
    FakePeer& Peer() { return *network.Last(); }
    // One frame a little later.
    void Frame(double seconds = 0.016) {
        // The clock moves before the update, so the session already sees the later time in this
        // frame.
        now += seconds;
        session->Update(now);
    }
    // Sends and then runs a frame, so the message has been handled on return. Each call also costs
    // 16 ms of the test's clock.
    void Say(const net::ServerMessage& message) {
        Peer().Send(net::MessageCodec::Encode(message));
        Frame();
    }
    // What the game sent since the last look, as messages, pings left out.
    std::vector<net::ClientMessage> Heard() {
        // Taking empties the peer's list, so a message is seen once. Text that does not decode
        // fails the test and is left out of the result.
        std::vector<net::ClientMessage> out;
        for (const std::string& text : Peer().TakeReceived()) {
            auto decoded = net::MessageCodec::DecodeClient(text);
            EXPECT_TRUE(decoded.IsValid()) << text;
            if (decoded.IsValid() && !std::holds_alternative<net::Ping>(*decoded.message))
                out.push_back(*decoded.message);
        }
        return out;
    }
    template <class T>
    T HeardOne() {
        // Demands that exactly one message other than a ping has arrived since the last look, so
        // anything earlier must be drained first. On a mismatch it records a failure and returns a
        // default T, which lets the test run on. Callers that ignore the result use it both to
        // check and to drain.
        std::vector<net::ClientMessage> heard = Heard();
        EXPECT_EQ(heard.size(), 1u);
        if (heard.size() != 1 || !std::holds_alternative<T>(heard[0])) {
            ADD_FAILURE() << "expected one " << typeid(T).name();
            return T{};
        }
        return std::get<T>(heard[0]);
    }
    std::vector<OnlineEvent> Events() { return session->TakeEvents(); }

    static net::RoomState Lobby(int you = 0, int players = 2) {
        net::RoomState room{"QRTUV", net::RoomLevel::EASY, net::RoomPhase::Lobby, you, {}};
        for (int s = 0; s < players; ++s)
            room.players.push_back({s, s == 0 ? "Ann" : "Bo", 0, s == 0, true, false});
        return room;
    }
    // Round 2, then the centre card, then this player's card. The two share only icon 1, so that
    // is the right one to touch. The final list gives each seat one card, which is what CardsOf(0)
    // reads before the first take.
    static net::Deal FirstDeal() { return {2, {13, 12, 1, 14, 15}, {7, 1, 8, 9, 10}, 19, {1, 1}}; }

    // Connected, welcomed as a known player, and in a two-player lobby as its maker.
    void InLobby() {
        // Create is called before the connection opens, so the request waits and goes out only
        // after the welcome. The order of the two HeardOne calls checks that. The closing ASSERT
        // leaves only this helper, not the test that called it.
        Begin();
        session->Create(net::RoomLevel::EASY);
        Peer().Accept();
        Frame();
        HeardOne<net::Hello>();
        Say(net::Welcome{"id-1", "secret-1", "Ann"});
        HeardOne<net::CreateRoom>();
        Say(Lobby());
        ASSERT_EQ(session->GetPhase(), Phase::Lobby);
    }
    // Goes on from the lobby to a dealt game. The final Events() throws away what was queued on
    // the way, so a test that counts events sees only its own.
    void Playing() {
        InLobby();
        session->Start();
        HeardOne<net::StartGame>();
        Say(FirstDeal());
        ASSERT_EQ(session->GetPhase(), Phase::Playing);
        Events();
    }

    FakeNetwork network;
    std::unique_ptr<PrefStore> prefs;
    std::unique_ptr<OnlineSession> session;
    double now = 100;
};

// Follows the credentials through two sessions: issued to the first, written to prefs, and offered
// by the second.
TEST_F(OnlineSessionTest, FirstContactKeepsTheIssuedIdAndSecretForTheNextHello) {
    Begin();
    EXPECT_EQ(session->GetPhase(), Phase::Connecting);
    EXPECT_EQ(Peer().Url(), "ws://game.test/");
    session->Create(net::RoomLevel::HARD);
    Peer().Accept();
    Frame();
    EXPECT_EQ(HeardOne<net::Hello>(), (net::Hello{"", "", "Ann"})) << "a first hello has no id";
    Say(net::Welcome{"id-1", "secret-1", "Ann"});
    EXPECT_EQ(prefs->GetString(keys::kOnlineId), "id-1");
    EXPECT_EQ(prefs->GetString(keys::kOnlineSecret), "secret-1");
    EXPECT_EQ(HeardOne<net::CreateRoom>().level, net::RoomLevel::HARD)
        << "what was asked while connecting goes once welcomed";
    EXPECT_EQ(session->GetPhase(), Phase::Entering);
    Say(Lobby());
    EXPECT_EQ(session->GetPhase(), Phase::Lobby);
    EXPECT_TRUE(session->IsHost());
    EXPECT_EQ(session->Room().players.size(), 2u);

    // Nothing but prefs carries the player over to the next session. Its welcome has an empty
    // secret, which must leave the stored one alone, or the following hello would have nothing to
    // prove the id with.
    session.reset();
    Begin();
    Peer().Accept();
    Frame();
    EXPECT_EQ(HeardOne<net::Hello>(), (net::Hello{"id-1", "secret-1", "Ann"}));
    Say(net::Welcome{"id-1", "", "Ann"});
    EXPECT_EQ(session->GetPhase(), Phase::Outside) << "welcomed, with nothing asked yet";
    EXPECT_EQ(prefs->GetString(keys::kOnlineSecret), "secret-1") << "kept: no new one came";
}

// The refusal is answered with a fresh hello on the same connection, as no second Accept is
// needed. The stale secret is gone from prefs before the server issues a new pair.
TEST_F(OnlineSessionTest, AStoredIdTheServerRefusesIsDroppedForANewOne) {
    prefs->SetString(keys::kOnlineId, "old");
    prefs->SetString(keys::kOnlineSecret, "stale");
    Begin();
    Peer().Accept();
    Frame();
    EXPECT_EQ(HeardOne<net::Hello>().id, "old");
    Say(net::Error{net::ErrorCode::Auth, "hello", ""});
    EXPECT_EQ(HeardOne<net::Hello>(), (net::Hello{"", "", "Ann"}));
    EXPECT_EQ(prefs->GetString(keys::kOnlineSecret), "");
    Say(net::Welcome{"id-2", "secret-2", "Ann"});
    EXPECT_EQ(session->GetPhase(), Phase::Outside);
    EXPECT_EQ(prefs->GetString(keys::kOnlineId), "id-2");
}

TEST_F(OnlineSessionTest, ARefusedJoinSaysWhyAndLeavesThePlayerFreeToTryAgain) {
    Begin();
    Peer().Accept();
    Frame();
    // Drops the hello, so that the emptiness check after Join speaks only of the join.
    Heard();
    Say(net::Welcome{"id-1", "secret-1", "Ann"});
    EXPECT_FALSE(session->Join("QR1UV"));
    EXPECT_TRUE(Heard().empty()) << "what cannot be a code is never sent";
    auto events = Events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().text, "That is not a room code: five letters");

    struct Case {
        net::ErrorCode code;
        const char* text;
    };
    const Case cases[] = {{net::ErrorCode::NoRoom, "No room has that code"},
                          {net::ErrorCode::RoomFull, "That room is full"},
                          {net::ErrorCode::Started, "That room's game has already begun"},
                          {net::ErrorCode::TooManyJoins, "Too many tries: wait a minute"}};
    // All four refusals happen in one session, so each round also proves that the one before left
    // the player able to join again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(session->Join(" qrtuv "));
        EXPECT_EQ(HeardOne<net::JoinRoom>().code, "QRTUV") << "in its one spelling";
        EXPECT_EQ(session->GetPhase(), Phase::Entering);
        // Clears whatever the join itself queued, so the last event below can only come from the
        // refusal.
        Events();
        Say(net::Error{c.code, "join", ""});
        EXPECT_EQ(session->GetPhase(), Phase::Outside);
        events = Events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.back().kind, Kind::Refused);
        EXPECT_EQ(events.back().text, c.text);
    }
}

// Touch returns whether the touch was sent, not whether it was right. The card and the counts
// change only when a server message arrives.
TEST_F(OnlineSessionTest, TheServerJudgesEveryTouchAndTheWaitsFollowWhatItSays) {
    Playing();
    EXPECT_EQ(session->Game().card, (std::vector<int32_t>{7, 1, 8, 9, 10}));
    ASSERT_TRUE(session->Touch(1, 1234.5, now));
    EXPECT_EQ(HeardOne<net::TouchIcon>(), (net::TouchIcon{2, 1, 1234.5}))
        << "the icon and the centre card it was for, with the player's clock";
    EXPECT_EQ(session->CardsOf(0), 1) << "nothing changes before the server says so";

    // Seat 0 wins: the old centre card becomes its card, a new centre numbered 3 is laid, and the
    // counts go from 1 and 1 to 2 and 1. The 500 is the wait in milliseconds that the next checks
    // measure.
    Say(net::Take{0, 3, {19, 17, 18, 1, 20}, {13, 12, 1, 14, 15}, 18, {2, 1}, 500, 1234.5});
    auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Take);
    EXPECT_TRUE(events[0].bMine);
    EXPECT_EQ(session->Game().card, (std::vector<int32_t>{13, 12, 1, 14, 15}));
    EXPECT_EQ(session->Game().centre, 3);
    EXPECT_EQ(session->CardsOf(0), 2);
    EXPECT_FALSE(session->Touch(1, 0, now)) << "everyone waits half a second after a take";
    // Exactly the 500 ms of the take, so a touch at the very end of the wait must already be
    // allowed. Icon 17 is on the centre card but not on the player's, and it is still sent,
    // because the server is the judge.
    Frame(0.5);
    EXPECT_TRUE(session->Touch(17, 0, now));
    Heard();

    Say(net::Lock{0, 1000, 0});
    events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Lock);
    EXPECT_TRUE(events[0].bMine);
    EXPECT_FALSE(session->Touch(12, 0, now)) << "locked for the second the server named";
    // The lock lasts 1000 ms from the frame that delivered it: at 0.9 s touches are still held
    // back, and at 1.1 s they go through.
    Frame(0.9);
    EXPECT_FALSE(session->Touch(12, 0, now));
    Frame(0.2);
    EXPECT_TRUE(session->Touch(12, 0, now));
    Heard();

    Say(net::Lock{1, 1000, 0});
    EXPECT_TRUE(session->Touch(12, 0, now)) << "another player's lock is theirs alone";
    Heard();
    Say(net::Take{1, 4, {}, {}, 0, {2, 2}, 500, 0});
    events = Events();
    // Only messages were drained since the other player's lock, not events, so an event for that
    // lock may still be queued ahead of this one. That is why the last event is checked and not
    // the count.
    ASSERT_EQ(events.back().kind, Kind::Take);
    EXPECT_FALSE(events.back().bMine);
    EXPECT_EQ(session->Game().card, (std::vector<int32_t>{13, 12, 1, 14, 15}))
        << "another's take leaves this player's card";
    Say(net::Result{{{1, 0, "Ann", 2, false}, {1, 1, "Bo", 2, false}}});
    EXPECT_EQ(session->GetPhase(), Phase::Over);
    EXPECT_EQ(session->Ranking().ranking.size(), 2u);
    EXPECT_FALSE(session->Touch(1, 0, now));
}

// Walks the whole way back into a seat: hello with the stored credentials, welcome, rejoin with
// the remembered code, then the room and a deal that restore the game.
TEST_F(OnlineSessionTest, ALostConnectionInAGameIsTakenUpAgainWithTheSameSeat) {
    Playing();
    Peer().Drop("the network went away");
    // One update both notices the loss and opens the next connection, which is why there are two
    // peers at once.
    Frame();
    EXPECT_EQ(session->GetPhase(), Phase::Reconnecting);
    EXPECT_EQ(session->Status(now), "Connection lost. Trying again... (30 s)");
    EXPECT_FALSE(session->Touch(1, 0, now));
    ASSERT_EQ(network.Peers().size(), 2u) << "tried again at once";
    Peer().Refuse("connection refused");
    // One second after the first try nothing new may open. The next frame makes it 2.1 s, past the
    // two-second gap, and the third peer appears.
    Frame(1);
    EXPECT_EQ(network.Peers().size(), 2u) << "then every two seconds";
    Frame(1.1);
    ASSERT_EQ(network.Peers().size(), 3u);
    Peer().Accept();
    Frame();
    EXPECT_EQ(HeardOne<net::Hello>(), (net::Hello{"id-1", "secret-1", "Ann"}));
    Say(net::Welcome{"id-1", "", "Ann"});
    EXPECT_EQ(HeardOne<net::RejoinRoom>().code, "QRTUV");
    net::RoomState playing = Lobby();
    playing.phase = net::RoomPhase::Playing;
    Say(playing);
    Say(net::Deal{5, {3, 4, 5, 6, 7}, {7, 1, 8, 9, 10}, 16, {3, 2}});
    EXPECT_EQ(session->GetPhase(), Phase::Playing);
    EXPECT_EQ(session->CardsOf(0), 3) << "the cards kept for the seat";
    EXPECT_TRUE(session->Touch(3, 0, now));
}

TEST_F(OnlineSessionTest, AConnectionThatStaysLostEndsTheSessionAfterThirtySeconds) {
    Playing();
    Peer().Drop("the network went away");
    // Refuses every try. The bound of 400 frames of 0.1 s is 40 s, well past the 30 s limit, so a
    // session that never gave up would fail the checks below and not hang.
    for (int i = 0; i < 40 * 10 && session->GetPhase() != Phase::Ended; ++i) {
        Frame(0.1);
        Peer().Refuse("connection refused");
    }
    EXPECT_EQ(session->GetPhase(), Phase::Ended);
    // The clock started at 100, and reaching the game used four 16 ms frames, so the half second
    // of tolerance covers the setup as well as the frame step.
    EXPECT_NEAR(now - 100, 30, 0.5);
    EXPECT_EQ(session->EndReason(),
              "The connection to the game server was lost (connection refused)");
    // The first connection, one immediate try and about 15 more at two-second gaps come to roughly
    // 17 peers.
    EXPECT_LE(network.Peers().size(), 18u) << "a try every two seconds, no more";
}

// Here the connection recovers but the seat does not: a Gone error in answer to the rejoin ends
// the session, where a refused join would only return the player to Outside.
TEST_F(OnlineSessionTest, ASeatGivenUpByTheServerEndsTheGameForThePlayer) {
    Playing();
    Peer().Drop("gone");
    Frame();
    Peer().Accept();
    Frame();
    Heard();
    Say(net::Welcome{"id-1", "", "Ann"});
    HeardOne<net::RejoinRoom>();
    Say(net::Error{net::ErrorCode::Gone, "rejoin", ""});
    EXPECT_EQ(session->GetPhase(), Phase::Ended);
    EXPECT_EQ(session->EndReason(), "You were away too long: the game went on without you");
}

TEST_F(OnlineSessionTest, ASilentServerCountsAsLost) {
    InLobby();
    int pings = 0;
    // The peer stays open but never answers. The loop covers 7.5 s at most, so the session must
    // give up after its third ping, at about 6 s, and before a fourth at 8 s. Pings are counted in
    // the raw text because Heard() filters them out.
    for (int i = 0; i < 60 && session->GetPhase() == Phase::Lobby; ++i) {
        Frame(0.125);
        for (const std::string& text : Peer().TakeReceived())
            pings += text.find("\"ping\"") != std::string::npos;
    }
    EXPECT_EQ(session->GetPhase(), Phase::Reconnecting);
    EXPECT_EQ(pings, 3) << "it asked every two seconds";
    // The session must close the silent connection itself. It is looked up by index because Peer()
    // is by now the new try.
    EXPECT_TRUE(network.Peers()[0]->ClosedByGame());
}

TEST_F(OnlineSessionTest, ARedirectTakesTheJoinToTheRoomsNodeAndIsFollowedOnlySoOften) {
    Begin("ws://a.test/");
    Peer().Accept();
    Frame();
    Say(net::Welcome{"id-1", "secret-1", "Ann"});
    session->Join("QRTUV");
    Heard();
    Say(net::Redirect{"ws://b.test:7001/", "QRTUV"});
    ASSERT_EQ(network.Peers().size(), 2u);
    EXPECT_TRUE(network.Peers()[0]->ClosedByGame());
    EXPECT_EQ(Peer().Url(), "ws://b.test:7001/");
    Peer().Accept();
    Frame();
    EXPECT_EQ(HeardOne<net::Hello>().id, "id-1") << "the same player on the other node";
    Say(net::Welcome{"id-1", "", "Ann"});
    EXPECT_EQ(HeardOne<net::JoinRoom>().code, "QRTUV");
    // With the redirect to b.test this makes kMostRedirects + 1 in all, and by the last of them
    // the session must have ended. Each hop is accepted and welcomed, so only the count can stop
    // the chain.
    for (int hop = 0; hop < OnlineSession::kMostRedirects; ++hop) {
        Say(net::Redirect{"ws://c.test/", "QRTUV"});
        Peer().Accept();
        Frame();
        Say(net::Welcome{"id-1", "", "Ann"});
    }
    EXPECT_EQ(session->GetPhase(), Phase::Ended) << "a loop of redirects ends";

    Begin("ws://a.test/");
    Peer().Accept();
    Frame();
    Say(net::Welcome{"id-1", "secret-1", "Ann"});
    session->Join("QRTUV");
    // An address the session cannot connect to ends it with a reason of its own, whatever the
    // number of redirects so far.
    Say(net::Redirect{"file:///etc/passwd", "QRTUV"});
    EXPECT_EQ(session->GetPhase(), Phase::Ended);
    EXPECT_EQ(session->EndReason(), "The game server sent the game on to an address it cannot use");
}

TEST_F(OnlineSessionTest, NamesAreCleanedKeptAndSent) {
    InLobby();
    // Once the control character is gone, the blanks around it fold into a single space. The
    // cleaned form is what gets shown, stored and sent, so the three cannot differ.
    session->Rename("  Zoë \x07  the  Great ");
    EXPECT_EQ(session->Name(), "Zoë the Great");
    EXPECT_EQ(HeardOne<net::SetName>().name, "Zoë the Great");
    EXPECT_EQ(prefs->GetString(keys::kOnlineName), "Zoë the Great");
    session->Rename("\x01\x02");
    EXPECT_TRUE(Heard().empty()) << "nothing showable left: the name stays";
    // The server has the last word: its shorter form replaces the stored name.
    Say(net::Named{"Zoë the Gre"});
    EXPECT_EQ(prefs->GetString(keys::kOnlineName), "Zoë the Gre") << "as the server keeps it";
}

TEST_F(OnlineSessionTest, EndsWithAReasonWhenTheServerCannotBeReachedOrGoes) {
    Begin("ws://nowhere.test/");
    // A first connection that is refused ends the session at once. The retries of the other tests
    // are for a connection that had been working.
    Peer().Refuse("connection refused");
    Frame();
    EXPECT_EQ(session->GetPhase(), Phase::Ended);
    EXPECT_EQ(session->EndReason(),
              "Cannot reach the game server at ws://nowhere.test/ (connection refused)");

    Playing();
    // Both texts are handled in the same frame: one is malformed JSON, the other 20000 characters
    // of no JSON at all. Neither may end the game or drop the connection.
    Peer().Send("{not json");
    Peer().Send(std::string(20000, 'x'));
    Frame();
    EXPECT_EQ(session->GetPhase(), Phase::Playing) << "what cannot be read changes nothing";
    // An announced stop ends the session directly, with no move to Reconnecting.
    Say(net::Shutdown{"stopping"});
    EXPECT_EQ(session->GetPhase(), Phase::Ended);
    EXPECT_EQ(session->EndReason(), "The game server is stopping");
}

TEST_F(OnlineSessionTest, LeavingSaysSoAndClosesTheConnection) {
    InLobby();
    // No frame is run after Leave, so it must send the message and close the connection by itself,
    // in that order. The empty reason marks an end the player chose.
    session->Leave();
    EXPECT_EQ(HeardOne<net::LeaveRoom>(), net::LeaveRoom{});
    EXPECT_TRUE(Peer().ClosedByGame());
    EXPECT_EQ(session->GetPhase(), Phase::Ended);
    EXPECT_EQ(session->EndReason(), "");
}

}  // namespace
}  // namespace om
