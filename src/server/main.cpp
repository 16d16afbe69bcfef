/*
 * Starts the game server and runs its event loop until a signal stops it. With a Redis URL,
 * identities, the room directory and the boards use Redis; without one they are local, and only
 * the boards can be kept on disk. The order of the steps matters: the port must be bound before
 * the node's URL is made, the stores need that URL, and the listener starts only when the game
 * server and the board service exist.
 */
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "server/GameServer.h"
#include "server/Listener.h"
#include "server/LocalRoomDirectory.h"
#include "server/MemoryIdentityStore.h"
#include "server/RedisIdentityStore.h"
#include "server/RedisRoomDirectory.h"
#include "server/ServerCommandLine.h"
#include "server/boards/BoardService.h"
#include "server/boards/RedisBoardStore.h"
#include "server/boards/SqliteBoardStore.h"

using namespace om::server;

namespace {

// Gives the status back so that main can return it: 2 for a wrong command line, 1 for a start that
// failed.
int Fail(const std::string& line, int status) {
    std::fprintf(stderr, "onematch-server: %s\n", line.c_str());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ServerCommandLine::Parse(argc, argv);
    if (parsed.isHelp) {
        std::fputs(ServerCommandLine::Usage(), stdout);
        return 0;
    }
    if (parsed.isVersion) {
        std::puts("onematch-server " ONEMATCH_VERSION);
        return 0;
    }
    if (!parsed.options) {
        std::fputs(ServerCommandLine::Usage(), stderr);
        return Fail(parsed.error, 2);
    }
    ServerOptions options = *parsed.options;
    // Stays empty without --redis; the choice of stores and the last line printed both go by it.
    std::optional<RedisUrl> redisUrl;
    if (!options.redisUrl.empty()) {
        redisUrl = RedisUrl::Parse(options.redisUrl);
        if (!redisUrl)
            return Fail("--redis takes redis://[:PASSWORD@]HOST[:PORT][/DB]", 2);
    }
    if (!options.dataDir.empty()) {
        std::error_code error;
        // A folder that already exists is no error, so later starts pass here too.
        std::filesystem::create_directories(options.dataDir, error);
        if (error)
            return Fail("cannot make the data folder " + options.dataDir + ": " + error.message(),
                        1);
    }
    // Opened here only to check the folder early; the result is not kept.
    if (!options.siteDir.empty() && !StaticSite::Open(options.siteDir))
        return Fail("--site " + options.siteDir + " is not a folder", 1);
    // A client gone mid-write must not end the process.
    std::signal(SIGPIPE, SIG_IGN);

    // The 1 tells Asio that a single thread will run this context.
    boost::asio::io_context io(1);
    Clock clock;
    // Bound first: with --port 0 the port, and so this node's URL, is known only then.
    Listener listener(io);
    if (const std::string error = listener.Open(options.listen, options.port); !error.empty())
        return Fail(error, 1);
    // Written back before NodeUrl is called, so the URL carries the port really bound.
    options.port = listener.Port();

    ServerStorage storage;
    const std::string nodeUrl = options.NodeUrl();
    if (redisUrl) {
        storage.redis = std::make_shared<RedisClient>(io, *redisUrl);
        // A missing answer only prints a warning; the start goes on with the Redis stores.
        if (!storage.redis->CommandNow({"PING"}, 2000).IsAnswer())
            std::fprintf(stderr,
                         "onematch-server: %s does not answer yet; rooms stay on this node "
                         "until it does\n",
                         redisUrl->Display().c_str());
        storage.identities = std::make_unique<RedisIdentityStore>(storage.redis, clock);
        storage.directory = std::make_unique<RedisRoomDirectory>(storage.redis, nodeUrl);
    } else {
        storage.identities = std::make_unique<MemoryIdentityStore>(clock);
        storage.directory = std::make_unique<LocalRoomDirectory>();
    }

    // The world boards: in Redis beside the rooms' directory, else in the data folder's
    // SQLite file (in memory, for this run only, without a data folder).
    std::unique_ptr<BoardStore> boards;
    if (storage.redis) {
        // Takes its own share of the client, and must do so before storage is moved into the
        // server.
        boards = std::make_unique<RedisBoardStore>(storage.redis);
    } else {
        const std::string path =
            options.dataDir.empty() ? ":memory:" : options.dataDir + "/boards.db";
        std::string why;
        // Unlike a silent Redis, a file that cannot be opened ends the start.
        boards = SqliteBoardStore::Open(io, path, &why);
        if (!boards)
            return Fail("cannot open the boards: " + why, 1);
        if (options.dataDir.empty())
            std::fprintf(stderr,
                         "onematch-server: the world boards are kept in memory; give --data-dir "
                         "to keep them\n");
    }

    GameServer server(io, options, clock, std::move(storage));
    BoardService boardService(io, server, std::move(boards), {});
    if (!boardService.IsReady())
        std::fprintf(stderr,
                     "onematch-server: the boards' store gave no signing key; tickets wait for "
                     "it\n");
    listener.Start(server);

    boost::asio::signal_set signals(io, SIGTERM, SIGINT);
    // Waits for one signal. The captured references stay good because main's locals outlive
    // io.run; error is set when the wait is cancelled.
    signals.async_wait([&](const boost::system::error_code& error, int) {
        if (error)
            return;
        std::fprintf(stderr, "onematch-server: stopping\n");
        listener.Stop();
        // The loop is stopped from the callback, not here, so that it can still carry the work of
        // shutting down.
        server.Shutdown([&io] { io.stop(); });
    });

    // The temporary strings behind c_str live until the printf call has ended.
    std::printf("onematch-server: listening on %s port %u (%s)%s\n", options.listen.c_str(),
                static_cast<unsigned>(options.port), nodeUrl.c_str(),
                redisUrl ? (", rooms listed in " + redisUrl->Display()).c_str() : "");
    // Output to a pipe or file is buffered, and io.run blocks; without the flush, whoever waits
    // for this line might not see it until the end.
    std::fflush(stdout);
    io.run();
    return 0;
}
