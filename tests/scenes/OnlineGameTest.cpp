// Online play through the real scenes on the headless backend, with the test in the server's
// place on the fake network: the menu's way into a room, the lobby, a game the server judges,
// a player who drops out, the lost connection and the ranking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "GameFlow.h"
#include "net/MessageCodec.h"
#include "online/OnlineClient.h"
#include "online/OnlineSettings.h"
#include "platform/net/FakeNetwork.h"

namespace om {
namespace {

using namespace flow;

// A test fixture that plays the game server: the real game runs on a fake network, and each test
// answers for the server by hand. Run steps the game, decodes what it sent, answers pings and
// stores the rest in heard; Heard takes one message of a given type out of that store, and Say
// sends a server message and lets the game act on it. Boot, ToLobby and Playing build on one
// another, so a test picks the furthest starting point it needs. Server() works only once the game
// has opened a connection.
class OnlineGame : public ::testing::Test {
  protected:
    void SetUp() override { SetOnlineSettings({"ws://game.test:7700/", ""}); }
    void TearDown() override {
        // The settings are global, so they are cleared for the next test, and only after the game
        // that runs under them is gone.
        game.reset();
        SetOnlineSettings({});
    }
    void Boot() {
        game = std::make_unique<TestGame>(data.Path(), 3, network.MakeConnector());
        ToMenu(*game);
    }
    // The newest connection, dereferenced unchecked: something must have opened one first.
    FakePeer& Server() { return *network.Last(); }

    // Lets seconds of game time pass as a server would: what the game sends is kept for
    // Heard(), and every ping is answered at once.
    void Run(double seconds) {
        // Adding up 0.1 is inexact, so a run can take one step more than expected. Run(0.5) takes
        // five, but Run(0.8) takes nine, because eight additions give just under 0.8.
        for (double t = 0; t < seconds; t += 0.1) {
            game->StepSeconds(0.1);
            if (network.Peers().empty())
                continue;
            for (const std::string& text : Server().TakeReceived()) {
                auto decoded = net::MessageCodec::DecodeClient(text);
                // A failed assert leaves only Run, not the test that called it.
                ASSERT_TRUE(decoded.IsValid()) << text;
                // Pings never reach heard, so a test can't wait for one with Heard; the pong
                // carries back the ping's own n and clientTime.
                if (auto* ping = std::get_if<net::Ping>(&*decoded.message)) {
                    Server().Send(net::MessageCodec::Encode(net::Pong{ping->n, ping->clientTime}));
                } else {
                    heard.push_back(*decoded.message);
                }
            }
        }
    }
    void Say(const net::ServerMessage& message) {
        Server().Send(net::MessageCodec::Encode(message));
        // The step lets the game handle the message before the next check. It also costs 0.1
        // seconds of game time, which counts towards any lock that is running.
        Run(0.1);
    }
    template <class T>
    T Heard() {
        // Collects what the game has just sent, so a test can tap and call Heard directly. The
        // oldest message of type T is taken and others stay in order, so an earlier T nobody asked
        // for would be found first.
        Run(0.1);
        for (size_t i = 0; i < heard.size(); ++i) {
            if (auto* m = std::get_if<T>(&heard[i])) {
                // Copied before the erase, which would leave m pointing at a removed element.
                T found = *m;
                heard.erase(heard.begin() + static_cast<std::ptrdiff_t>(i));
                return found;
            }
        }
        // ADD_FAILURE marks the test failed but doesn't end it, as an ASSERT can't be used in a
        // function that returns a value. The caller goes on with a default T.
        ADD_FAILURE() << "the game did not send a " << typeid(T).name();
        return T{};
    }
    // Player s gets seat s and seat 0 is the host. The game under test holds seat 0 unless the
    // caller changes you. At most eight players, one for each name below.
    static net::RoomState Room(int players, net::RoomPhase phase = net::RoomPhase::Lobby) {
        net::RoomState room{"QRTUV", net::RoomLevel::EASY, phase, 0, {}};
        const char* names[] = {"Ann", "Bo", "Cy", "Di", "Ed", "Flo", "Gus", "Hal"};
        for (int s = 0; s < players; ++s)
            room.players.push_back({s, names[s], 0, s == 0, true, false});
        return room;
    }
    // From the menu through Create room at EASY into a lobby of two, as its maker.
    void ToLobby() {
        Boot();
        ASSERT_TRUE(game->Tap("OnlineModeBtn"));
        game->StepSeconds(0.8);
        ASSERT_TRUE(game->Tap("CreateRoomBtn"));
        game->StepSeconds(0.8);
        ASSERT_TRUE(game->Tap("EasyLevelBtn"));
        game->StepSeconds(0.1);
        ASSERT_EQ(game->Scene(), "Online");
        // The tap on the level has opened the connection, before the server has accepted anything.
        ASSERT_EQ(network.Peers().size(), 1u);
        EXPECT_EQ(Server().Url(), "ws://game.test:7700/");
        EXPECT_EQ(game->Label("Canvas/StatusPanel/StatusCard/StatusText"),
                  "Connecting to the game server...");
        Server().Accept();
        Heard<net::Hello>();
        // Later checks rest on these values: the name field starts from "Ann", and "id-1" is
        // looked for in the stored preferences.
        Say(net::Welcome{"id-1", "secret-1", "Ann"});
        EXPECT_EQ(Heard<net::CreateRoom>().level, net::RoomLevel::EASY);
        Say(Room(2));
    }
    // Icon number n of the player's own top card, or nullptr.
    GameObject* MyIcon(int n) {
        GameObject* pile = game->Find("PlayerContainer");
        // Goes from the last child, the top card, downwards; testing before the decrement keeps
        // the unsigned index from wrapping at zero. Lower cards are searched too, so nullptr means
        // that no live card in the pile shows n. A missing pile gives nullptr as well.
        for (size_t c = pile ? pile->ChildCount() : 0; c-- > 0;) {
            GameObject* card = pile->Child(c);
            for (size_t i = 0; i < card->ChildCount(); ++i) {
                auto* view = card->Child(i)->GetComponent<CardImage>();
                // A destroyed card can still be a child of the pile, so it is passed over.
                if (view && view->ImageNumber() == n && !card->IsDestroyed())
                    return card->Child(i);
            }
        }
        return nullptr;
    }
    void Playing() {
        ToLobby();
        ASSERT_TRUE(game->Tap("StartBtn"));
        Heard<net::StartGame>();
        // Centre number 2, the centre card, the player's own card, 19 cards left and one card for
        // each of two players. 19 + 2 makes 21, as do 18 + 3 and 13 + 8 in the other deals. Icon 1
        // is the only one on both cards, which makes it the right one to touch.
        Say(net::Deal{2, {13, 12, 1, 14, 15}, {7, 1, 8, 9, 10}, 19, {1, 1}});
        Run(0.2);
        ASSERT_EQ(game->Scene(), "OnlineMode");
    }

    PlayedBefore data;
    FakeNetwork network;
    std::unique_ptr<TestGame> game;
    // Messages from the game, pings aside, that no Heard call has taken yet, oldest first.
    std::vector<net::ClientMessage> heard;
};

TEST_F(OnlineGame, TheMakerSeesTheCodeAndWhoJoinedAndStartsTheGame) {
    ToLobby();
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/CodeCard/CodeText"), "QRTUV");
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/PlayersCard/Caption"), "Players: 2 of 8");
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/PlayersCard/PlayerRow0/Name"), "Ann");
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/PlayersCard/PlayerRow0/Note"), "you, host");
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/PlayersCard/PlayerRow1/Name"), "Bo");
    EXPECT_EQ(game->Find("Canvas/LobbyPanel/PlayersCard/PlayerRow2"), nullptr);
    EXPECT_EQ(game->Find("Canvas/LobbyPanel/CodeCard/LinkText"), nullptr)
        << "a link only on a page";

    // Someone else leaves: the maker alone cannot start.
    Say(Room(1));
    EXPECT_EQ(game->Find("StartBtn"), nullptr);
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/WaitText"), "Waiting for a second player...");
    Say(Room(3));
    ASSERT_TRUE(game->Tap("StartBtn"));
    Heard<net::StartGame>();
    // A refused start leaves the game in the lobby with a message, and the deal sent next still
    // takes it to the table.
    Say(net::Error{net::ErrorCode::TooFewPlayers, "start", ""});
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/LobbyMessage"), "At least two players are needed");
    Say(net::Deal{3, {13, 12, 1, 14, 15}, {7, 1, 8, 9, 10}, 18, {1, 1, 1}});
    Run(0.2);
    EXPECT_EQ(game->Scene(), "OnlineMode") << "the deal takes every player to the table";
}

TEST_F(OnlineGame, ANameTypedInTheLobbyIsCleanedKeptAndSent) {
    ToLobby();
    ASSERT_TRUE(game->Tap("Canvas/LobbyPanel/NameField"));
    // The three bytes are the euro sign in UTF-8. The text goes in after the "Ann" already in the
    // field, so dropping the sign leaves "Ann!".
    game->engine().QueueInput(InputEvent::Typed("\xE2\x82\xAC!"));
    game->engine().QueueInput(InputEvent::Edit(EditKey::Enter));
    Run(0.1);
    EXPECT_EQ(Heard<net::SetName>().name, "Ann!")
        << "the euro sign is not one of the page's letters";
    EXPECT_EQ(game->Prefs().GetString("OnlineName"), "Ann!");
}

TEST_F(OnlineGame, AJoinerTypesTheCodeAndReadsWhyARefusalCame) {
    Boot();
    ASSERT_TRUE(game->Tap("OnlineModeBtn"));
    game->StepSeconds(0.8);
    ASSERT_TRUE(game->Tap("JoinRoomBtn"));
    game->StepSeconds(0.1);
    Server().Accept();
    Heard<net::Hello>();
    Say(net::Welcome{"id-2", "secret-2", "Bo"});
    ASSERT_NE(game->Find("Canvas/JoinPanel/JoinCard/CodeField"), nullptr);
    ASSERT_TRUE(game->Tap("Canvas/JoinPanel/JoinCard/CodeField"));
    // The 1 is dropped, q r t u v become upper case, and x would be a sixth letter, so QRTUV is
    // left.
    game->engine().QueueInput(InputEvent::Typed("qr1tuvx"));
    Run(0.1);
    EXPECT_EQ(game->Label("Canvas/JoinPanel/JoinCard/CodeField"), "QRTUV|")
        << "letters of a code only, in upper case, five of them";
    ASSERT_TRUE(game->Tap("JoinBtn"));
    EXPECT_EQ(Heard<net::JoinRoom>().code, "QRTUV");
    Say(net::Error{net::ErrorCode::NoRoom, "join", ""});
    EXPECT_EQ(game->Label("Canvas/JoinPanel/JoinCard/JoinMessage"), "No room has that code");
    // Nothing is typed again: the code must still be in the field after the refusal.
    ASSERT_TRUE(game->Tap("JoinBtn"));
    EXPECT_EQ(Heard<net::JoinRoom>().code, "QRTUV");
    net::RoomState room = Room(2);
    // The same room seen from seat 1, so the second row is "you" and the start button belongs to
    // someone else.
    room.you = 1;
    Say(room);
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/PlayersCard/PlayerRow1/Note"), "you");
    EXPECT_EQ(game->Find("StartBtn"), nullptr);
    EXPECT_EQ(game->Label("Canvas/LobbyPanel/WaitText"), "Waiting for the host to start...");
}

TEST_F(OnlineGame, ARoomsLinkOpensTheGameStraightIntoThatRoom) {
    game = std::make_unique<TestGame>(data.Path(), 3, network.MakeConnector());
    GameManager* gm = GameManager::Instance();
    // These fields are set by hand before the first step, in place of a room link. Boot isn't used
    // because it would go on to the menu.
    gm->gameMode = GameMode::ONLINE;
    gm->bOnlineJoin = true;
    gm->onlineRoom = "QRTUV";
    game->StepSeconds(4.1);
    ASSERT_TRUE(game->Tap("Touch"));
    game->StepSeconds(0.1);
    ASSERT_EQ(game->Scene(), "Online");
    Server().Accept();
    Heard<net::Hello>();
    Say(net::Welcome{"id-2", "secret-2", "Bo"});
    // The join goes out after the welcome with no code typed and no button tapped.
    EXPECT_EQ(Heard<net::JoinRoom>().code, "QRTUV");
}

TEST_F(OnlineGame, TheServerJudgesTouchesAndTheTableShowsWhatItSays) {
    Playing();
    EXPECT_EQ(game->Label("RoomText"), "Room QRTUV");
    EXPECT_EQ(game->Label("MyCardCnt"), "1");
    EXPECT_EQ(game->Label("LeftCardCnt"), "19");
    EXPECT_EQ(game->Label("Canvas/Chip0/Name"), "Bo");
    EXPECT_EQ(game->Label("Canvas/Chip0/Cards"), "1");
    for (int n : {7, 1, 8, 9, 10})
        EXPECT_NE(MyIcon(n), nullptr) << "icon " << n << " of the dealt card";

    GameObject* icon = MyIcon(1);
    ASSERT_NE(icon, nullptr);
    game->TapWorld(glm::vec2(icon->WorldPosition()));
    const net::TouchIcon touch = Heard<net::TouchIcon>();
    EXPECT_EQ(touch.centre, 2);
    EXPECT_EQ(touch.icon, 1);
    EXPECT_EQ(game->Label("MyCardCnt"), "1") << "nothing moves until the server says so";

    // Seat 0 takes the old centre card, 13 12 1 14 15, and centre 3 replaces it with 18 cards
    // left. Icon 13 was not on the dealt card and icon 7 is not on the taken one, so the two show
    // which card lies in the pile.
    Say(net::Take{
        0, 3, {19, 17, 18, 1, 20}, {13, 12, 1, 14, 15}, 18, {2, 1}, 500, touch.clientTime});
    Run(0.5);
    EXPECT_EQ(game->Label("MyCardCnt"), "2");
    EXPECT_NE(MyIcon(13), nullptr) << "the taken card is the new top card";
    EXPECT_EQ(MyIcon(7), nullptr) << "the old one went when it landed";

    Say(net::Lock{0, 1000, 0});
    EXPECT_NE(game->Find("LockText"), nullptr) << "locked, as the server said";
    Run(1.1);
    EXPECT_EQ(game->Find("LockText"), nullptr);

    // The lock of 1000 milliseconds runs on while the chip shows "away". Three Say calls use 0.3
    // seconds, so "locked" comes back; the nine steps of Run(0.8) bring it to 1.2, and the note is
    // empty.
    Say(net::Lock{1, 1000, 0});
    EXPECT_EQ(game->Label("Canvas/Chip0/Note"), "locked");
    Say(net::PlayerDropped{1, 30000});
    EXPECT_EQ(game->Label("Canvas/Chip0/Note"), "away") << "a dropped player's chip says so";
    Say(net::PlayerBack{1});
    EXPECT_EQ(game->Label("Canvas/Chip0/Note"), "locked") << "back, and still locked";
    Run(0.8);
    EXPECT_EQ(game->Label("Canvas/Chip0/Note"), "");

    // The last take: no cards follow, none are left, and both players hold two, hence two first
    // places in the result.
    Say(net::Take{1, 4, {}, {}, 0, {2, 2}, 500, 0});
    Say(net::Result{{{1, 0, "Ann", 2, false}, {1, 1, "Bo", 2, false}}});
    Run(1.2);
    ASSERT_EQ(game->Scene(), "OnlineResult");
    EXPECT_EQ(game->Label("Headline"), "You win!") << "a shared first place";
    EXPECT_EQ(game->Label("Canvas/RankingCard/Rank0/Name"), "Ann (you)");
    EXPECT_EQ(game->Label("Canvas/RankingCard/Rank1/Place"), "1") << "a shared place";
    EXPECT_EQ(game->Label("Canvas/RankingCard/Rank1/Cards"), "2");
    ASSERT_TRUE(game->Tap("MenuBtn"));
    game->StepSeconds(0.1);
    EXPECT_EQ(game->Scene(), "Menu");
    EXPECT_EQ(OnlineClient::Instance(), nullptr) << "the session ends with the online screens";
}

TEST_F(OnlineGame, AFullRoomShowsSevenChipsInTwoRows) {
    ToLobby();
    Say(Room(8));
    ASSERT_TRUE(game->Tap("StartBtn"));
    Say(net::Deal{8, {13, 12, 1, 14, 15}, {7, 1, 8, 9, 10}, 13, {1, 1, 1, 1, 1, 1, 1, 1}});
    Run(0.2);
    ASSERT_EQ(game->Scene(), "OnlineMode");
    std::vector<float> rows;
    // Eight players give seven chips because the player has none. From seat 0, chip i belongs to
    // seat i + 1, so Chip6 is Hal in seat 7.
    for (int i = 0; i < 7; ++i) {
        GameObject* chip = game->Find("Chip" + std::to_string(i));
        ASSERT_NE(chip, nullptr);
        rows.push_back(chip->localPosition.y);
    }
    EXPECT_EQ(game->Label("Canvas/Chip6/Name"), "Hal");
    EXPECT_EQ(rows[0], rows[3]);
    EXPECT_GT(rows[0], rows[4]) << "four above, three below";
}

TEST_F(OnlineGame, APlayerWhoLostTheNetworkReadsWhyAndGoesBackToTheMenu) {
    Playing();
    const int wins = game->Prefs().GetInt("Classic_Easy_Win");
    Server().Drop("the network went away");
    Run(0.2);
    ASSERT_NE(game->Find("LostPanel"), nullptr);
    // rfind from position 0 returns 0 only if the text starts with these words; whatever follows
    // them isn't checked.
    EXPECT_EQ(
        game->Label("Canvas/LostPanel/Box/LostText").rfind("Connection lost. Trying again...", 0),
        0u);
    // The test accepts no new connection in this time, so the game stops trying and shows the
    // reason given to Drop.
    Run(31);
    EXPECT_EQ(game->Label("Canvas/LostPanel/Box/LostText"),
              "The connection to the game server was lost (the network went away)");
    ASSERT_TRUE(game->Tap("LostMenuBtn"));
    game->StepSeconds(0.1);
    EXPECT_EQ(game->Scene(), "Menu");
    EXPECT_EQ(game->Prefs().GetInt("Classic_Easy_Win"), wins) << "nothing stored is lost";
    EXPECT_EQ(game->Prefs().GetString("OnlineId"), "id-1");
}

TEST_F(OnlineGame, WithoutAServerOnlineSaysHowToSetOne) {
    // Replaces the address from SetUp before the game starts.
    SetOnlineSettings({});
    Boot();
    ASSERT_TRUE(game->Tap("OnlineModeBtn"));
    game->StepSeconds(0.8);
    ASSERT_TRUE(game->Tap("JoinRoomBtn"));
    game->StepSeconds(0.1);
    // Without an address the game doesn't even try to connect.
    EXPECT_TRUE(network.Peers().empty());
    const std::string text = game->Label("Canvas/StatusPanel/StatusCard/StatusText");
    EXPECT_NE(text.find("No game server is set"), std::string::npos) << text;
    EXPECT_NE(text.find("--server ws://HOST:PORT"), std::string::npos);
    EXPECT_NE(text.find("ONEMATCH_SERVER"), std::string::npos);
    game->Back();
    game->StepSeconds(0.1);
    EXPECT_EQ(game->Scene(), "Menu");
}

}  // namespace
}  // namespace om
