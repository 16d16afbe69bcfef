/*
 * Runs the built server as a separate process and checks it from outside, over WebSocket, plain
 * HTTP, its printed lines and its exit status. A Node starts on a port the server picks, and the
 * test hands that port to TestClient or Get. The fixture starts a redis-server first, so that two
 * nodes given the same Url share one room directory; the other tests need none. Tests that start a
 * Node end by stopping it and expect status 0, while the argument test waits for processes that
 * exit by themselves.
 */
#include <gtest/gtest.h>
#include <signal.h>

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ChildProcess.h"
#include "ServerNode.h"
#include "TestClient.h"

namespace om::server {
namespace {

using testing::ChildProcess;
using testing::Node;
using testing::TestClient;
using namespace std::chrono_literals;

namespace http = boost::beast::http;

// Status stays 0 when no whole response came back, so a failed request fails a check for 200 or
// 404 instead of matching it.
struct Answer {
    int status = 0;
    std::string body;
};

// One blocking GET on a fresh connection, which closes when the socket goes out of scope. The
// target is sent as written, so a path with .. or %2e reaches the server without being tidied on
// the way.
Answer Get(uint16_t port, const std::string& target) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    if (error)
        return {};
    http::request<http::empty_body> request{http::verb::get, target, 11};
    request.set(http::field::host, "127.0.0.1");
    http::write(socket, request, error);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response, error);
    if (error)
        return {};
    return {static_cast<int>(response.result_int()), response.body()};
}

// A redis-server of the test's own on a free loopback port, without persistence.
class RedisNodesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The port is settled before redis starts, because Url builds the nodes' --redis argument
        // from it.
        port = ChildProcess::FreePort();
        redis = std::make_unique<ChildProcess>(std::vector<std::string>{
            "redis-server", "--port", std::to_string(port), "--bind", "127.0.0.1", "--save", "",
            "--appendonly", "no", "--daemonize", "no"});
        // Waiting for the line keeps a node from looking for Redis before it accepts connections.
        // A skip here leaves out the test body, but TearDown still runs and stops the process.
        if (!redis->IsStarted() || !redis->AwaitLine("Ready to accept connections", 10s))
            GTEST_SKIP() << "redis-server did not start (scripts/test installs it)";
    }
    void TearDown() override {
        if (redis) {
            redis->Signal(SIGTERM);
            redis->Wait(5s);
        }
    }
    std::string Url() const { return "redis://127.0.0.1:" + std::to_string(port); }

    uint16_t port = 0;
    std::unique_ptr<ChildProcess> redis;
};

// Follows one room through two nodes: made on the first, asked for on the second, joined after a
// redirect, and gone once the first node stops.
TEST_F(RedisNodesTest, ARoomMadeOnOneNodeIsJoinedThroughTheOther) {
    Node first({"--redis", Url()});
    Node second({"--redis", Url()});
    // Node leaves its port at 0 when the startup line never came, and then nothing below could
    // connect.
    ASSERT_TRUE(first.port && second.port);

    TestClient host(first.port);
    host.Hello("Host");
    host.Send(net::CreateRoom{net::RoomLevel::HARD});
    const std::string code = host.Await<net::RoomState>()->code;

    // The guest reaches the other node, is sent to the room's, and is known there.
    auto guest = std::make_unique<TestClient>(second.port);
    // The guest has no credentials yet. The id and secret in this welcome are what it shows the
    // first node after the redirect.
    const net::Welcome welcome = guest->Hello("Guest");
    guest->Send(net::JoinRoom{code});
    const std::optional<net::Redirect> redirect = guest->Await<net::Redirect>();
    ASSERT_TRUE(redirect);
    EXPECT_EQ(redirect->code, code);
    EXPECT_EQ(redirect->url, "ws://127.0.0.1:" + std::to_string(first.port) + "/");
    // The new connection is made before the old client is destroyed, so for a moment the guest is
    // connected to both nodes.
    guest = std::make_unique<TestClient>(first.port);
    const net::Welcome again = guest->Hello("Guest", welcome.id, welcome.secret);
    // The same id coming back means the first node knows a player whom the second one welcomed.
    EXPECT_EQ(again.id, welcome.id);
    EXPECT_EQ(again.secret, "");
    guest->Send(net::JoinRoom{code});
    const std::optional<net::RoomState> room = guest->Await<net::RoomState>();
    ASSERT_TRUE(room);
    // Host and guest make two, and the level is the one the host chose, so this is the host's room
    // and not a new one.
    EXPECT_EQ(room->players.size(), 2u);
    EXPECT_EQ(room->level, net::RoomLevel::HARD);
    host.Send(net::StartGame{});
    EXPECT_EQ(guest->Await<net::Deal>()->card.size(), 8u);

    // A node that stops takes its rooms out of the directory, and tells its clients first.
    EXPECT_EQ(first.Stop(), 0);
    // The process has ended by now, but the client's inbox outlives the connection. Await passes
    // over whatever arrived before the shutdown message.
    EXPECT_TRUE(host.Await<net::Shutdown>());
    TestClient late(second.port);
    late.Hello("Late");
    late.Send(net::JoinRoom{code});
    // A leftover directory entry would give a redirect to the stopped node here instead of an
    // error.
    EXPECT_EQ(late.AwaitError(), net::ErrorCode::NoRoom);
    EXPECT_EQ(second.Stop(), 0);
}

TEST(ServerProcessTest, ANodeWithoutItsRedisStillServesItsOwnRooms) {
    // Nothing is started on this free port, so the node finds no Redis there.
    const std::string nowhere = "redis://127.0.0.1:" + std::to_string(ChildProcess::FreePort());
    Node lonely({"--redis", nowhere});
    ASSERT_TRUE(lonely.port);
    TestClient host(lonely.port);
    host.Hello("Host");
    host.Send(net::CreateRoom{net::RoomLevel::EASY});
    const std::optional<net::RoomState> room = host.Await<net::RoomState>();
    ASSERT_TRUE(room);
    TestClient guest(lonely.port);
    guest.Hello("Guest");
    guest.Send(net::JoinRoom{room->code});
    // The guest joins on the node that holds the room, so it gets the room state straight away,
    // without a redirect.
    EXPECT_EQ(guest.Await<net::RoomState>()->players.size(), 2u);
    EXPECT_EQ(lonely.Stop(), 0);
}

TEST(ServerProcessTest, ServesHealthAndThePageButNothingOutsideIt) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folders.
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("onematch-site-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "site");
    std::ofstream(root / "site" / "index.html") << "<title>OneMatch</title>";
    // This file lies one level above the served folder. The link below reaches it from inside,
    // under a name that has no dots to give it away.
    std::ofstream(root / "secret.txt") << "keep out";
    std::filesystem::create_symlink(root / "secret.txt", root / "site" / "leak.txt");
    Node node({"--site", (root / "site").string()});
    ASSERT_TRUE(node.port);

    const Answer health = Get(node.port, "/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_NE(health.body.find("\"status\":\"ok\""), std::string::npos);
    // The query plays no part in finding the file, so / with a room code still gives index.html.
    EXPECT_EQ(Get(node.port, "/?room=ACDEF").body, "<title>OneMatch</title>");
    EXPECT_EQ(Get(node.port, "/index.html").status, 200);
    // Steps to the parent, plain and percent-encoded, a link leading out, a missing file, a dot
    // name and a climb of two levels all have to end in the same 404.
    for (const char* target : {"/../secret.txt", "/%2e%2e/secret.txt", "/leak.txt", "/nothing",
                               "/.hidden", "/site/../../secret.txt"})
        EXPECT_EQ(Get(node.port, target).status, 404) << target;
    EXPECT_EQ(node.Stop(), 0);
    std::filesystem::remove_all(root);
}

TEST(ServerProcessTest, SaysWhatIsWrongWithItsArguments) {
    struct Case {
        std::vector<std::string> args;
        // In these cases 2 goes with an unknown option, a port above 65535 or a wrong Redis
        // address, and 1 with a listen address or a site folder that cannot be used.
        int status;
        const char* says;
    };
    const std::vector<Case> cases = {
        {{"--port", "70000"}, 2, "--port takes a number"},
        {{"--bogus"}, 2, "unknown option --bogus"},
        {{"--redis", "http://x"}, 2, "--redis takes"},
        {{"--listen", "not-an-address"}, 1, "--listen takes an IP address"},
        {{"--site", "/nonexistent/site"}, 1, "is not a folder"},
    };
    for (const Case& c : cases) {
        // The shell joins standard error to standard output, so the message is found on either.
        // The last word here becomes $0 and the case's arguments become "$@", so {"--port",
        // "70000"} reaches the server as exactly two arguments.
        std::vector<std::string> argv = {"/bin/sh", "-c",
                                         std::string(ONEMATCH_SERVER_BINARY) + " \"$@\" 2>&1",
                                         "onematch-server"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        ChildProcess process(argv);
        EXPECT_TRUE(process.AwaitLine(c.says, 5s)) << c.says;
        // The shell passes on the status of its last command, which is the server's.
        EXPECT_EQ(process.Wait(5s), c.status) << c.says;
    }
}

}  // namespace
}  // namespace om::server
