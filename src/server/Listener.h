#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <string>

namespace om::server {

class GameServer;

// Accepts TCP connections and hands each to an HttpSession.
class Listener {
  public:
    explicit Listener(boost::asio::io_context& io);

    // Binds and listens; the reason in one line when it cannot.
    std::string Open(const std::string& address, uint16_t port);
    uint16_t Port() const;
    void Start(GameServer& gameServer) {
        server = &gameServer;
        Accept();
    }
    void Stop();

  private:
    void Accept();

    boost::asio::io_context& io;
    GameServer* server = nullptr;
    boost::asio::ip::tcp::acceptor acceptor;
    boost::asio::steady_timer pause;
    bool isFullReported = false;
};

}  // namespace om::server
