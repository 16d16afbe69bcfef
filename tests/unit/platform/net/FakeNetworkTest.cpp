// The in-process stand-in for the network that the game's own tests play the server through.
#include "platform/net/FakeNetwork.h"

#include <gtest/gtest.h>

namespace om {
namespace {

using Kind = Connection::Event::Kind;

// Neither end moves by itself: the connection sees events only when polled, and the peer opens or
// closes only when the test tells it to.
TEST(FakeNetwork, CarriesMessagesBothWaysInOrderOnceAccepted) {
    FakeNetwork network;
    auto connection = network.MakeConnector()("ws://fake/", nullptr);
    ASSERT_EQ(network.Peers().size(), 1u);
    FakePeer& peer = *network.Last();
    EXPECT_EQ(peer.Url(), "ws://fake/");
    connection->Send("early");
    EXPECT_TRUE(connection->Poll().empty()) << "nothing happens until the test says so";
    EXPECT_TRUE(peer.TakeReceived().empty()) << "not open yet";

    peer.Accept();
    // What the game sent before the opening is held back and delivered on Accept.
    EXPECT_EQ(peer.TakeReceived(), std::vector<std::string>{"early"}) << "kept until it opened";
    peer.Send("one");
    peer.Send("two");
    auto events = connection->Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Opened);
    EXPECT_EQ(events[1].data, "one");
    EXPECT_EQ(events[2].data, "two");

    peer.Drop("cable cut");
    peer.Send("after");
    connection->Send("after");
    // The earlier poll took the first three events, so only the close is left. The messages sent
    // after the drop vanish in both directions.
    events = connection->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Closed);
    EXPECT_EQ(events[0].data, "cable cut");
    EXPECT_TRUE(peer.TakeReceived().empty()) << "nothing crosses a closed connection";
    // The peer ended this connection, so it does not count as closed by the game.
    EXPECT_FALSE(peer.ClosedByGame());
}

TEST(FakeNetwork, SeesTheGameLetGoAndRefusesWhenTold) {
    FakeNetwork network;
    auto connect = network.MakeConnector();
    auto first = connect("ws://a/", nullptr);
    auto second = connect("ws://b/", nullptr);
    // Peers are listed in the order the connections were made, so index 0 belongs to the first.
    network.Peers()[0]->Refuse("connection refused");
    auto events = first->Poll();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::Closed);
    EXPECT_EQ(events[0].data, "connection refused");

    network.Peers()[1]->Accept();
    // Destroying the connection object is all the game does to close it.
    second.reset();
    EXPECT_TRUE(network.Peers()[1]->ClosedByGame()) << "a connection let go closes its end";
    EXPECT_FALSE(network.Peers()[1]->IsOpen());
}

}  // namespace
}  // namespace om
