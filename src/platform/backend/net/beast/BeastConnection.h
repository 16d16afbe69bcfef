#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Connection.h"
#include "platform/net/ServerUrl.h"

namespace om {

// A WebSocket through Boost.Beast. Its I/O runs on a worker thread of its own, which queues
// what arrives for Poll and calls wake; the game's thread only queues messages for it and
// takes what came, under one lock, so that a frame never waits on the network. A silent
// server is pinged after a few seconds, and the connection counts as lost when even that
// brings nothing back.
class BeastConnection : public Connection {
  public:
    // Longest time to connect and open the WebSocket; idle time before a ping.
    static constexpr int kOpenSeconds = 10;
    static constexpr int kIdleSeconds = 5;
    // The largest message it takes from a server.
    static constexpr size_t kLargestMessage = 1 << 20;

    BeastConnection(const ServerUrl& url, std::function<void()> wake);
    // Returns at once: the worker says goodbye to the server and ends by itself.
    ~BeastConnection() override;
    BeastConnection(const BeastConnection&) = delete;
    BeastConnection& operator=(const BeastConnection&) = delete;

    void Send(const std::string& message, bool bBinary = false) override;
    void Close() override;
    std::vector<Event> Poll() override;

  private:
    struct Worker;
    std::shared_ptr<Worker> worker;
};

}  // namespace om
