#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <chrono>
#include <thread>

namespace om::server::testing {

// A TCP relay on loopback that holds every byte for a fixed time in each direction, as a far
// network does: a client through it has a round trip of twice the delay.
class DelayProxy {
  public:
    DelayProxy(uint16_t targetPort, std::chrono::milliseconds oneWay);
    ~DelayProxy();

    uint16_t Port() const { return port; }

  private:
    void Accept();

    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor acceptor;
    uint16_t target;
    std::chrono::milliseconds delay;
    uint16_t port = 0;
    std::thread thread;
};

}  // namespace om::server::testing
