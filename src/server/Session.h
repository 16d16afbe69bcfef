#pragma once

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "server/AttemptWindow.h"
#include "server/Peer.h"
#include "server/RateLimiter.h"
#include "server/RoundTrip.h"

namespace om::server {

class GameServer;

// One client's WebSocket. It reads messages and hands them to the server, sends what it is
// given from a queue without ever waiting on the client, and measures the round trip with
// WebSocket pings. A client that lets the queue grow past its bound is cut off.
class Session : public Peer, public std::enable_shared_from_this<Session> {
  public:
    using Stream = boost::beast::websocket::stream<boost::beast::tcp_stream>;
    enum class State { Fresh, Checking, Ready };

    // How many messages, and how many bytes, may wait for a slow client.
    static constexpr size_t kMaxQueued = 512;
    static constexpr size_t kMaxQueuedBytes = 1 << 20;
    // Read at most this much at once; longer messages (up to it) are answered too_large.
    static constexpr size_t kReadLimit = 16384;

    Session(boost::beast::tcp_stream&& stream, GameServer& server, uint64_t number);

    void Start(boost::beast::http::request<boost::beast::http::string_body> request);
    // The client's address: the peer's, or, when the peer is the trusted proxy, the last one
    // its X-Forwarded-For header names (the one the proxy added) if that reads as an address.
    static std::string ClientAddress(const std::string& peer, std::string_view forwardedFor,
                                     const std::string& trustedProxy);
    void Deliver(const net::ServerMessage& message) override;
    int64_t CorrectionUs() const override;
    // A welcomed world boards' connection may send a score with its replay: its messages may
    // be as long as ScoreUpload allows from now on.
    void AllowScores();

    // Sends what is queued, then closes with that code.
    void CloseAfterSending(boost::beast::websocket::close_code code);
    // Cuts the connection at once.
    void Abort();

    uint64_t Number() const { return number; }
    int64_t RoundTripUs() const { return roundTrip.MedianUs(); }

    // What the server keeps of the player on this connection.
    State state = State::Fresh;
    std::string address;  // the client's, as ClientAddress found it
    std::string playerId;
    std::string name;
    std::string roomCode;
    RateLimiter rate;
    AttemptWindow joins;
    int refusedInARow = 0;
    bool isCreating = false;
    // Opened at the world boards' path ("/boards"): boards' requests and scores only.
    bool isBoards = false;

  private:
    void OnAccept(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, size_t bytes);
    void Write();
    void OnWrite(boost::beast::error_code error);
    void Ping();
    void OnControl(boost::beast::websocket::frame_type kind, boost::beast::string_view payload);
    void Finish();

    Stream ws;
    GameServer& server;
    uint64_t number;
    boost::beast::flat_buffer buffer;
    std::deque<std::string> queue;
    size_t queuedBytes = 0;
    bool isWriting = false;
    bool isClosing = false;
    bool isFinished = false;
    boost::beast::websocket::close_code closeCode = boost::beast::websocket::close_code::normal;
    boost::asio::steady_timer pingTimer;
    bool isPinging = false;
    uint64_t pingNumber = 0;
    int64_t lastHeardUs = 0;
    std::deque<std::pair<uint64_t, int64_t>> pingsSent;
    RoundTrip roundTrip;
};

}  // namespace om::server
