/*
 * Joins the game's connection interface to in-memory peers: the connector makes a FakePeer per
 * address, lists it in the network and wraps it in a FakeConnection that forwards calls.
 */
#include "platform/net/FakeNetwork.h"

namespace om {

namespace {

// The game's end of a FakePeer.
class FakeConnection : public Connection {
  public:
    explicit FakeConnection(std::shared_ptr<FakePeer> far) : peer(std::move(far)) {}
    ~FakeConnection() override { peer->GameCloses(); }
    void Send(const std::string& message, bool) override { peer->GameSends(message); }
    void Close() override { peer->GameCloses(); }
    std::vector<Event> Poll() override { return peer->GameTakes(); }

  private:
    // Shared with the network's list, so a test can still read the peer afterwards.
    std::shared_ptr<FakePeer> peer;
};

}  // namespace

Connector FakeNetwork::MakeConnector() {
    return [this](const std::string& url, std::function<void()>) -> std::unique_ptr<Connection> {
        auto peer = std::make_shared<FakePeer>(url);
        peers.push_back(peer);
        return std::make_unique<FakeConnection>(peer);
    };
}

}  // namespace om
