#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <thread>

#include "server/Clock.h"
#include "server/GameServer.h"
#include "server/Listener.h"
#include "server/ServerOptions.h"
#include "server/boards/BoardService.h"

namespace om::server::testing {

// The real server in the test's own process, on a free loopback port and its own thread,
// keeping rooms and players in memory. Its clock can be moved on from the test.
class LoopbackServer {
  public:
    // The world boards, when a test wants them: how their store is made (on the server's
    // thread's io_context) and the service's options.
    struct Boards {
        std::function<std::unique_ptr<BoardStore>(boost::asio::io_context&)> makeStore;
        BoardService::Options options;
    };
    explicit LoopbackServer(ServerOptions options = {}, Boards boards = {});
    ~LoopbackServer();

    uint16_t Port() const { return port; }
    Clock& TheClock() { return clock; }
    // Stops it as SIGTERM does, and waits until it has.
    void Stop();

  private:
    boost::asio::io_context io;
    Clock clock;
    Listener listener;
    std::unique_ptr<GameServer> server;
    std::unique_ptr<BoardService> boardService;
    std::thread thread;
    uint16_t port = 0;
    bool isStopped = false;
};

}  // namespace om::server::testing
