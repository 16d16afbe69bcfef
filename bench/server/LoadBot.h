#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "LoadStats.h"
#include "net/ClientMessage.h"
#include "net/ServerMessage.h"

namespace om::bench {

class LoadRoom;

// One simulated player: says hello, joins its room (following a redirect to the node that
// holds it), and after every new centre card waits out the half second and a human-like
// moment, then touches an icon of its card (now and then a wrong one).
class LoadBot : public std::enable_shared_from_this<LoadBot> {
  public:
    LoadBot(boost::asio::io_context& io, LoadRoom& room, int seat, uint64_t seed);

    void Connect(uint16_t port);
    void Send(const net::ClientMessage& message);
    void Stop();

    // Its place in the LoadRoom (0 makes the room); the server's seat comes from the room.
    int Seat() const { return seat; }
    bool IsReady() const { return isReady; }

  private:
    enum class Outcome { Take, Lock, Refusal };
    // One connection: a redirect makes a new one while the old one's handlers finish.
    struct Link {
        explicit Link(boost::asio::io_context& io) : ws(io) {}
        boost::beast::websocket::stream<boost::beast::tcp_stream> ws;
        boost::beast::flat_buffer buffer;
        std::deque<std::string> queue;
        bool isWriting = false;
    };

    void Read(std::shared_ptr<Link> on);
    void OnMessage(const net::ServerMessage& message);
    void OnCentre(int32_t number, std::vector<int32_t> centreCard);
    void Touch();
    void Write(std::shared_ptr<Link> on);
    void Answered(Outcome outcome);
    void Failed(const std::string& what, const std::string& why);

    boost::asio::io_context& io;
    LoadRoom& room;
    int seat;
    std::mt19937_64 rng;
    std::shared_ptr<Link> link;
    int serverSeat = -1;
    bool isReady = false;
    bool isStopped = false;
    std::string id;
    std::string secret;
    std::vector<int32_t> card;
    std::vector<int32_t> centre;
    int32_t number = 0;
    boost::asio::steady_timer touchTimer;
    std::deque<std::chrono::steady_clock::time_point> pending;
};

}  // namespace om::bench
