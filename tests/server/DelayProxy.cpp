/*
 * Relays TCP connections to a local port, holding the bytes back on the way. Each accepted client
 * gets its own connection to the target and two pumps, one for each direction. A pump reads
 * without pause into a queue of chunks stamped with their due time, while a timer and a write
 * empty it from the front. All handlers run on the proxy's one thread, so the queues need no lock.
 */
#include "DelayProxy.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <deque>
#include <memory>
#include <string>

namespace om::server::testing {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// One direction of one connection: what is read from `from` is written to `to` `delay` later,
// in order.
class Pump : public std::enable_shared_from_this<Pump> {
  public:
    Pump(std::shared_ptr<tcp::socket> source, std::shared_ptr<tcp::socket> sink,
         std::chrono::milliseconds wait)
        : from(std::move(source)), to(std::move(sink)), delay(wait), timer(from->get_executor()) {}

    // Must be called on a Pump already owned by a shared_ptr, since the handlers keep it alive
    // through shared_from_this.
    void Start() { Read(); }

  private:
    struct Chunk {
        std::chrono::steady_clock::time_point due;
        std::string bytes;
    };

    void Read() {
        from->async_read_some(asio::buffer(buffer), [self = shared_from_this()](
                                                        boost::system::error_code error, size_t n) {
            if (error) {
                self->isEnded = true;
                if (self->chunks.empty())
                    self->CloseSink();
                return;
            }
            // The due time counts from the read, so delays don't add up: with 60 ms, chunks read
            // at 0 and 10 ms are due at 60 and 70 ms.
            self->chunks.push_back(Chunk{std::chrono::steady_clock::now() + self->delay,
                                         std::string(self->buffer.data(), n)});
            // A chunk stays queued until its write ends, so a size of one means that no timer or
            // write is under way to pick it up.
            if (self->chunks.size() == 1)
                self->WriteNext();
            self->Read();
        });
    }

    void WriteNext() {
        if (chunks.empty()) {
            if (isEnded)
                CloseSink();
            return;
        }
        timer.expires_at(chunks.front().due);
        timer.async_wait([self = shared_from_this()](boost::system::error_code) {
            asio::async_write(*self->to, asio::buffer(self->chunks.front().bytes),
                              [self](boost::system::error_code error, size_t) {
                                  // The write uses the chunk's own bytes, so it can be removed
                                  // only now.
                                  self->chunks.pop_front();
                                  if (error)
                                      return;
                                  self->WriteNext();
                              });
        });
    }

    void CloseSink() {
        boost::system::error_code ignored;
        // Only the sending side is closed; the opposite direction can still deliver what it holds.
        to->shutdown(tcp::socket::shutdown_send, ignored);
    }

    std::shared_ptr<tcp::socket> from;
    std::shared_ptr<tcp::socket> to;
    std::chrono::milliseconds delay;
    asio::steady_timer timer;
    std::array<char, 16384> buffer{};
    std::deque<Chunk> chunks;
    bool isEnded = false;
};

}  // namespace

DelayProxy::DelayProxy(uint16_t targetPort, std::chrono::milliseconds oneWay)
    : acceptor(io, tcp::endpoint(asio::ip::make_address("127.0.0.1"), 0)),
      target(targetPort),
      delay(oneWay),
      port(acceptor.local_endpoint().port()) {
    // The accept is queued before the thread starts, because run() returns at once when it has no
    // work.
    Accept();
    thread = std::thread([this] { io.run(); });
}

DelayProxy::~DelayProxy() {
    asio::post(io, [this] { io.stop(); });
    thread.join();
}

void DelayProxy::Accept() {
    acceptor.async_accept([this](boost::system::error_code error, tcp::socket socket) {
        if (error)
            return;
        auto client = std::make_shared<tcp::socket>(std::move(socket));
        auto server = std::make_shared<tcp::socket>(io);
        boost::system::error_code ignored;
        server->connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), target), ignored);
        // Without this, small writes could be held back to be merged, adding to the set delay.
        client->set_option(tcp::no_delay(true), ignored);
        server->set_option(tcp::no_delay(true), ignored);
        std::make_shared<Pump>(client, server, delay)->Start();
        std::make_shared<Pump>(server, client, delay)->Start();
        Accept();
    });
}

}  // namespace om::server::testing
