// The desktop's connection against a real WebSocket server on a loopback port: messages both
// ways, each way of ending, and letting go of it without waiting on the network.
#include "platform/backend/net/beast/BeastConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/backend/net/NetConnector.h"

namespace om {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Kind = Connection::Event::Kind;
using Socket = websocket::stream<tcp::socket>;

// A server on a free port of 127.0.0.1 that takes one connection, opens the WebSocket unless
// told not to, and hands it to the test's script, on a thread of its own.
class LoopbackServer {
  public:
    // Port 0 lets the system pick a free port. The acceptor is bound and listening before the
    // constructor returns, so a client may connect before the thread reaches accept: its
    // connection waits in the queue.
    explicit LoopbackServer(std::function<void(Socket&)> script, bool bHandshake = true)
        : acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)) {
        port = acceptor.local_endpoint().port();
        // The script is copied into the thread, but whatever it captured by reference is not, so
        // those variables must be declared before the server and outlive it.
        thread = std::thread([this, script, bHandshake] {
            beast::error_code ec;
            tcp::socket socket(io);
            acceptor.accept(socket, ec);
            if (ec)
                return;
            Socket ws(std::move(socket));
            // Without the handshake the script gets a stream whose upgrade request nobody has
            // answered, and the client stays in the middle of opening.
            if (bHandshake) {
                ws.accept(ec);
                if (!ec)
                    script(ws);
            } else {
                script(ws);
            }
        });
    }
    ~LoopbackServer() {
        beast::error_code ec;
        acceptor.close(ec);
        // Waits for the script to return. Closing the acceptor does not touch the socket already
        // accepted, so a script still reading ends only when its client goes or its own condition
        // is met.
        thread.join();
    }
    std::string Url() const { return "ws://127.0.0.1:" + std::to_string(port) + "/"; }

  private:
    asio::io_context io;
    tcp::acceptor acceptor;
    unsigned short port = 0;
    std::thread thread;
};

// Polls until `until` holds for what came so far, for at most five seconds.
std::vector<Connection::Event> PollUntil(
    Connection& c, const std::function<bool(const std::vector<Connection::Event>&)>& until) {
    // Running out of time is no failure here: the caller gets what came and has to check it.
    std::vector<Connection::Event> all;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The condition is asked before the first Poll, so it must cope with an empty list. One Poll
    // can add several events, so the result may hold more than the condition asked for.
    while (!until(all) && std::chrono::steady_clock::now() < end) {
        for (auto& e : c.Poll())
            all.push_back(std::move(e));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return all;
}

// Looks at the last event only: a Closed followed by anything else does not count as an end.
bool HasClosed(const std::vector<Connection::Event>& events) {
    return !events.empty() && events.back().kind == Kind::Closed;
}

std::unique_ptr<Connection> Open(const std::string& url, std::function<void()> wake = nullptr) {
    return NetConnector()(url, std::move(wake));
}

TEST(BeastConnection, CarriesTextAndBinaryBothWaysAndWakesTheGame) {
    // Written on the server's thread and read after server.reset() has joined it, so it needs no
    // lock.
    std::string heardClose;
    auto server = std::make_unique<LoopbackServer>([&](Socket& ws) {
        beast::flat_buffer buffer;
        beast::error_code ec;
        while (!ec) {
            ws.read(buffer, ec);
            if (ec)
                break;
            // The stream keeps one type for outgoing messages, so it is set from the message just
            // read before each echo.
            ws.binary(ws.got_binary());
            ws.write(buffer.data(), ec);
            // A read appends to the buffer. Without this the second echo would carry the first
            // message too, 13 + 3 = 16 bytes.
            buffer.consume(buffer.size());
        }
        heardClose = ec == websocket::error::closed ? "closed" : ec.message();
    });
    std::atomic<int> wakes{0};
    auto connection = Open(server->Url(), [&] { ++wakes; });
    connection->Send("{\"t\":\"hello\"}");  // before it opened: it waits for the opening
    // The length is given because the second byte is zero: taken as a C string, the data would end
    // after one byte.
    connection->Send(std::string("\x01\x00\x02", 3), true);
    // Three events are the opening and the two echoes, in the order of sending.
    auto events = PollUntil(*connection, [](const auto& e) { return e.size() >= 3; });
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, Kind::Opened);
    EXPECT_EQ(events[1].kind, Kind::Message);
    EXPECT_EQ(events[1].data, "{\"t\":\"hello\"}");
    EXPECT_FALSE(events[1].bBinary);
    EXPECT_EQ(events[2].data, std::string("\x01\x00\x02", 3));
    EXPECT_TRUE(events[2].bBinary);
    EXPECT_GE(wakes.load(), 3) << "every event wakes the game's loop";

    connection->Close();
    // This list starts anew, so the single event expected below is the end alone.
    events = PollUntil(*connection, HasClosed);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].data, "closed by the game");
    connection->Send("after the end");
    // The connection goes first, so that a server still reading sees its end and the join in
    // server.reset() can finish.
    connection.reset();
    server.reset();
    EXPECT_EQ(heardClose, "closed") << "the server heard a proper goodbye";
}

TEST(BeastConnection, SaysHowItEndedWhenTheServerEndsIt) {
    struct Case {
        const char* name;
        std::function<void(Socket&)> script;
        std::string why;  // the start of the reason
    };
    const Case cases[] = {
        {"a closing handshake with a reason",
         [](Socket& ws) {
             // Errors go to a code, since an exception leaving the server's thread would end the
             // whole test program.
             beast::error_code ec;
             ws.close(websocket::close_reason(websocket::close_code::going_away, "stopping"), ec);
             beast::flat_buffer b;
             ws.read(b, ec);
         },
         "the server closed the connection: stopping"},
        {"the connection cut without a word",
         [](Socket& ws) {
             beast::error_code ec;
             // Works on the TCP socket beneath the WebSocket, so no close frame is sent. The
             // expected reason stops before the port, which differs with each server.
             ws.next_layer().shutdown(tcp::socket::shutdown_both, ec);
             ws.next_layer().close(ec);
         },
         "the connection to 127.0.0.1:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.script);
        auto connection = Open(server.Url());
        auto events = PollUntil(*connection, HasClosed);
        ASSERT_TRUE(HasClosed(events));
        EXPECT_EQ(events.front().kind, Kind::Opened);
        // Searching backwards from position 0 can match only there, so this tests that the text
        // starts with the reason.
        EXPECT_EQ(events.back().data.rfind(c.why, 0), 0u) << events.back().data;
        EXPECT_EQ(events.size(), 2u) << "nothing comes after it closed";
    }
}

TEST(BeastConnection, NobodyThereOrABadAddressSaysSoOnce) {
    // The probe takes a free port and gives it up at the end of the block, so nothing listens
    // there when the first case connects.
    unsigned short port = 0;
    {
        asio::io_context io;
        tcp::acceptor probe(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0));
        port = probe.local_endpoint().port();
    }
    struct Case {
        std::string url;
        std::string why;
    };
    // The three cases fail at different points: nobody listening, a port above 65535, and a scheme
    // the desktop does not take. Each is reported as a Closed event with no Opened before it.
    const Case cases[] = {
        {"ws://127.0.0.1:" + std::to_string(port) + "/",
         "cannot reach 127.0.0.1:" + std::to_string(port) + ": Connection refused"},
        {"ws://127.0.0.1:99999/", "bad server address ws://127.0.0.1:99999/: bad port 99999"},
        {"wss://127.0.0.1/", "the desktop game connects without TLS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto connection = Open(c.url);
        auto events = PollUntil(*connection, HasClosed);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].kind, Kind::Closed);
        EXPECT_EQ(events[0].data.rfind(c.why, 0), 0u) << events[0].data;
        EXPECT_TRUE(connection->Poll().empty());
    }
}

TEST(BeastConnection, LettingGoNeverWaitsLongOnASilentServer) {
    // The server takes the connection but never opens the WebSocket.
    std::atomic<bool> bDone{false};
    LoopbackServer server(
        [&](Socket&) {
            while (!bDone)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        },
        false);
    auto connection = Open(server.Url());
    // Gives the client time to connect and get into the handshake, so that letting go interrupts a
    // wait under way.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    connection.reset();
    const auto took = std::chrono::steady_clock::now() - start;
    // Must be set before the server is destroyed, or its join would wait forever for the script's
    // loop.
    bDone = true;
    EXPECT_LT(took, std::chrono::seconds(2))
        << "the goodbye waits a moment, not the handshake's ten seconds";
}

}  // namespace
}  // namespace om
