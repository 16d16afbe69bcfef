#pragma once

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "net/ClientMessage.h"
#include "net/ServerMessage.h"

namespace om::server::testing {

using namespace std::chrono_literals;

// A player's connection for the tests: a Beast WebSocket on its own thread, so that it
// answers the server's pings at once whatever the test is doing, with what arrives kept in
// order for the test to take.
class TestClient {
  public:
    // At the game's path, or another ("/boards").
    explicit TestClient(uint16_t port, const std::string& path = "/");
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool IsConnected() const { return isConnected; }
    // Returns once the message is written to the socket.
    void Send(const net::ClientMessage& message);
    void SendText(const std::string& text, bool isBinary = false);
    // The next message, or nothing within `wait`.
    std::optional<net::ServerMessage> Next(std::chrono::milliseconds wait = 5s);
    // Takes messages until one of type T, or nothing within `wait`.
    template <class T>
    std::optional<T> Await(std::chrono::milliseconds wait = 5s) {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (std::chrono::steady_clock::now() < until) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            std::optional<net::ServerMessage> m = Next(std::max(left, 1ms));
            if (!m)
                return std::nullopt;
            if (T* t = std::get_if<T>(&*m))
                return *t;
        }
        return std::nullopt;
    }
    // The error that answers the next request, or nothing.
    std::optional<net::ErrorCode> AwaitError(std::chrono::milliseconds wait = 5s);
    // Whether the server closed the connection within `wait`.
    bool AwaitClosed(std::chrono::milliseconds wait = 5s);
    // Says hello (with stored credentials when given) and returns the welcome.
    net::Welcome Hello(const std::string& name, const std::string& id = "",
                       const std::string& secret = "");
    // Cuts the connection without a closing handshake, as a lost network does.
    void Drop();

  private:
    void Read();

    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
    boost::beast::flat_buffer buffer;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work;
    std::thread thread;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> inbox;
    bool isClosed = false;
    bool isConnected = false;
};

}  // namespace om::server::testing
