#pragma once

#include <cstdint>

#include "net/ServerMessage.h"

namespace om::server {

// A player's end of the wire as a room sees it: a connection, or a test's recorder.
class Peer {
  public:
    virtual ~Peer() = default;
    // Queues a message; never waits for the network.
    virtual void Deliver(const net::ServerMessage& message) = 0;
    // How much earlier than their arrival this peer's touches count (half its round trip,
    // capped at kFairnessCapMs).
    virtual int64_t CorrectionUs() const = 0;
};

}  // namespace om::server
