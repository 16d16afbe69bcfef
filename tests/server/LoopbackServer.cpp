/*
 * Runs a whole game server inside the test process, with rooms and players kept in memory. The
 * constructor opens the port and builds everything around one io_context before the thread starts
 * to run it. From then on shutdown has to be posted to that thread.
 */
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <boost/asio/post.hpp>

#include "server/LocalRoomDirectory.h"
#include "server/MemoryIdentityStore.h"

namespace om::server::testing {

LoopbackServer::LoopbackServer(ServerOptions options, Boards boards) : io(1), listener(io) {
    options.listen = "127.0.0.1";
    // Port 0 has the system pick a free one; the port really bound goes back into the options
    // before the server is built from them.
    options.port = 0;
    const std::string error = listener.Open(options.listen, options.port);
    EXPECT_EQ(error, "");
    port = listener.Port();
    options.port = port;
    ServerStorage storage;
    storage.identities = std::make_unique<MemoryIdentityStore>(clock);
    storage.directory = std::make_unique<LocalRoomDirectory>();
    server = std::make_unique<GameServer>(io, options, clock, std::move(storage));
    if (boards.makeStore)
        boardService = std::make_unique<BoardService>(io, *server, boards.makeStore(io),
                                                      std::move(boards.options));
    listener.Start(*server);
    thread = std::thread([this] { io.run(); });
}

LoopbackServer::~LoopbackServer() {
    Stop();
}

void LoopbackServer::Stop() {
    // The destructor calls this again after a test's own Stop, and joining a thread twice throws.
    if (isStopped)
        return;
    isStopped = true;
    boost::asio::post(io, [this] {
        listener.Stop();
        server->Shutdown([this] { io.stop(); });
    });
    thread.join();
    // Stopped with the thread: no replay is left checking, and nothing more reaches it.
    boardService.reset();
}

}  // namespace om::server::testing
