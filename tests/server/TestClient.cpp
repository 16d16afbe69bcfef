/*
 * Splits a WebSocket client over two threads: the test's thread makes the calls, and a second one
 * runs io and does the socket's work once the handshake is over. Sending, dropping and closing are
 * posted to io, so the two never use the stream at once. Messages come back through inbox, which
 * the read handler fills under mutex and Next empties and decodes. Each read starts the next one
 * until an error sets isClosed.
 */
#include "TestClient.h"

#include <gtest/gtest.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <future>

#include "net/MessageCodec.h"

namespace om::server::testing {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using boost::asio::ip::tcp;

// Connects and shakes hands in blocking calls on the caller's thread, before io runs. The thread
// starts even after a failure, so the destructor can post and join in either case.
TestClient::TestClient(uint16_t port, const std::string& path) : ws(io), work(io.get_executor()) {
    beast::error_code error;
    beast::get_lowest_layer(ws).socket().connect(
        tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port), error);
    if (!error)
        ws.handshake("127.0.0.1:" + std::to_string(port), path, error);
    if (error) {
        ADD_FAILURE() << "cannot connect to port " << port << ": " << error.message();
        // Makes later waits return at once instead of running out their time.
        isClosed = true;
    } else {
        isConnected = true;
        Read();
    }
    thread = std::thread([this] { io.run(); });
}

// Closing the socket makes the pending read fail, and releasing work lets io.run return when
// nothing is left. Without both, join would wait forever.
TestClient::~TestClient() {
    boost::asio::post(io, [this] {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
    });
    work.reset();
    thread.join();
}

void TestClient::Read() {
    ws.async_read(buffer, [this](beast::error_code error, size_t) {
        // The lock is still held when Read is called again below. That cannot deadlock, because
        // async_read never runs its handler from inside the call.
        std::lock_guard<std::mutex> lock(mutex);
        if (error) {
            isClosed = true;
        } else {
            inbox.push_back(beast::buffers_to_string(buffer.data()));
            // async_read appends to the buffer, so without this the next message would arrive
            // joined to this one.
            buffer.consume(buffer.size());
        }
        arrived.notify_all();
        if (!error)
            Read();
    });
}

// The posted code refers to text and written on this stack, so the wait is what keeps them alive.
// It must not be called on io's own thread, which would then wait for itself.
void TestClient::SendText(const std::string& text, bool isBinary) {
    std::promise<void> written;
    boost::asio::post(io, [this, &text, &written, isBinary] {
        ws.binary(isBinary);
        // The promise is set on an error too, so sending on a dead connection returns instead of
        // hanging.
        ws.async_write(boost::asio::buffer(text),
                       [&written](beast::error_code, size_t) { written.set_value(); });
    });
    written.get_future().wait();
}

void TestClient::Send(const net::ClientMessage& message) {
    SendText(net::MessageCodec::Encode(message));
}

// Messages that arrived before a close can still be taken, since only an empty inbox ends the call
// early. Nothing is returned on a timeout, on a close with nothing left, or for text that cannot
// be decoded, which also fails the test.
std::optional<net::ServerMessage> TestClient::Next(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex);
    arrived.wait_for(lock, wait, [this] { return !inbox.empty() || isClosed; });
    if (inbox.empty())
        return std::nullopt;
    const std::string text = inbox.front();
    inbox.pop_front();
    const net::Decoded<net::ServerMessage> decoded = net::MessageCodec::DecodeServer(text);
    if (!decoded.IsValid()) {
        ADD_FAILURE() << "the server sent what its own codec cannot read: " << text;
        return std::nullopt;
    }
    return decoded.message;
}

std::optional<net::ErrorCode> TestClient::AwaitError(std::chrono::milliseconds wait) {
    const std::optional<net::Error> error = Await<net::Error>(wait);
    if (!error)
        return std::nullopt;
    return error->code;
}

// Leaves inbox alone, so messages can still be taken afterwards.
bool TestClient::AwaitClosed(std::chrono::milliseconds wait) {
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, wait, [this] { return isClosed; });
}

net::Welcome TestClient::Hello(const std::string& name, const std::string& id,
                               const std::string& secret) {
    Send(net::Hello{id, secret, name});
    const std::optional<net::Welcome> welcome = Await<net::Welcome>();
    if (!welcome) {
        ADD_FAILURE() << "no welcome";
        return {};
    }
    return *welcome;
}

// On return the socket is closed, but isClosed is set only when the pending read's handler has
// run.
void TestClient::Drop() {
    std::promise<void> done;
    boost::asio::post(io, [this, &done] {
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().shutdown(tcp::socket::shutdown_both, ignored);
        beast::get_lowest_layer(ws).socket().close(ignored);
        done.set_value();
    });
    done.get_future().wait();
}

}  // namespace om::server::testing
