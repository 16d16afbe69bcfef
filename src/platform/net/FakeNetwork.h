#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/net/Connection.h"
#include "platform/net/FakePeer.h"

namespace om {

// An in-process stand-in for the network, for tests: every connection the game opens through
// its connector becomes a FakePeer here, which the test answers in the server's place.
class FakeNetwork {
  public:
    // Connections opened through it reach this network, which must outlive them.
    Connector MakeConnector();
    // The connections opened so far, oldest first.
    const std::vector<std::shared_ptr<FakePeer>>& Peers() const { return peers; }
    // The newest one; nullptr before the first.
    FakePeer* Last() const { return peers.empty() ? nullptr : peers.back().get(); }

  private:
    std::vector<std::shared_ptr<FakePeer>> peers;
};

}  // namespace om
