/*
 * Carries a WebSocket connection on a detached worker thread, as a chain of asynchronous steps:
 * resolve, connect, handshake, then reading and writing side by side. Calls from the game are
 * posted to the worker's io_context, so the connection's state is changed by one thread and needs
 * no lock. What happens comes back as events in an inbox that Poll empties. Each way to end leads
 * to Finish, which delivers one Closed event and stops the thread. NetConnector picks between such
 * a connection and one that merely reports why it could not start.
 */
#include "platform/backend/net/beast/BeastConnection.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/backend/net/NetConnector.h"

namespace om {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

// Everything the worker thread touches. The game's thread reaches it only through post() and
// the inbox under its lock. The thread holds it while it runs, so that the game can let go of
// a connection at once and its goodbye still goes out; handlers hold it by a plain pointer,
// and those that never ran are dropped with its io_context.
struct BeastConnection::Worker : std::enable_shared_from_this<Worker> {
    Worker(const ServerUrl& address, std::function<void()> wakeUp)
        : url(address), wake(std::move(wakeUp)), resolver(io), ws(io) {}

    void Start() {
        // Handlers capture a plain pointer because a shared one would form a ring: the worker owns
        // the io_context, which owns the handlers, which would own the worker.
        Worker* self = this;
        // Posted before the thread starts, since run() returns at once when the io_context has no
        // work.
        asio::post(io, [self] { self->Resolve(); });
        std::thread([held = shared_from_this()] { held->io.run(); }).detach();
    }

    void Resolve() {
        Worker* self = this;
        resolver.async_resolve(
            url.host, url.port, [self](beast::error_code ec, tcp::resolver::results_type found) {
                if (ec)
                    return self->Fail("cannot reach " + self->url.HostHeader(), ec);
                self->ConnectTo(found);
            });
    }

    void ConnectTo(const tcp::resolver::results_type& found) {
        Worker* self = this;
        // This deadline is for connecting; the handshake gets its own, of the same length, from
        // the WebSocket's timeouts.
        beast::get_lowest_layer(ws).expires_after(std::chrono::seconds(kOpenSeconds));
        beast::get_lowest_layer(ws).async_connect(
            found, [self](beast::error_code ec, const tcp::endpoint&) {
                if (ec)
                    return self->Fail("cannot reach " + self->url.HostHeader(), ec);
                self->Handshake();
            });
    }

    void Handshake() {
        // The WebSocket keeps its own time from here: the stream's deadline is lifted.
        beast::get_lowest_layer(ws).expires_never();
        websocket::stream_base::timeout timeouts{};
        timeouts.handshake_timeout = std::chrono::seconds(kOpenSeconds);
        timeouts.idle_timeout = std::chrono::seconds(kIdleSeconds);
        // With pings on, Beast sends one after half the idle timeout. With 5 seconds, a silent
        // server is pinged after 2.5 and the pending read fails after 5.
        timeouts.keep_alive_pings = true;
        ws.set_option(timeouts);
        ws.set_option(websocket::stream_base::decorator([](websocket::request_type& request) {
            request.set(beast::http::field::user_agent, "onematch");
        }));
        ws.read_message_max(kLargestMessage);
        Worker* self = this;
        ws.async_handshake(url.HostHeader(), url.target, [self](beast::error_code ec) {
            if (ec)
                return self->Fail(
                    "the server at " + self->url.HostHeader() + " did not open a game connection",
                    ec);
            // Set before WriteNext, which does nothing until the connection is open. That call
            // sends what the game queued during connecting. Opened is delivered before the first
            // read starts, so it comes ahead of every message.
            self->bOpen = true;
            self->Deliver({Event::Kind::Opened, {}, false});
            self->Read();
            self->WriteNext();
        });
    }

    void Read() {
        Worker* self = this;
        ws.async_read(buffer, [self](beast::error_code ec, size_t) {
            if (ec) {
                // This error means that a closing handshake took place, so the server's reason can
                // be passed on. Any other error counts as a lost connection.
                if (ec == websocket::error::closed) {
                    std::string why = self->ws.reason().reason.c_str();
                    return self->Finish(why.empty() ? "the server closed the connection"
                                                    : "the server closed the connection: " + why);
                }
                return self->Fail("the connection to " + self->url.HostHeader() + " was lost", ec);
            }
            self->Deliver({Event::Kind::Message, beast::buffers_to_string(self->buffer.data()),
                           self->ws.got_binary()});
            // A read appends to the buffer, so without this the next message would begin with the
            // bytes of this one.
            self->buffer.consume(self->buffer.size());
            self->Read();
        });
    }

    void Queue(std::string message, bool bBinary) {
        // Messages posted after Close are dropped here, so the outbox can only shrink once closing
        // has begun.
        if (bFinished || bClosing)
            return;
        outbox.push_back({std::move(message), bBinary});
        if (bOpen)
            WriteNext();
    }

    void WriteNext() {
        // Beast allows one write at a time. While one is under way, new messages just wait in the
        // outbox, and the handler below starts the next.
        if (bWriting || outbox.empty() || !bOpen || bFinished)
            return;
        bWriting = true;
        // Text or binary is a setting of the stream, not of the write, so it is set again for each
        // message.
        ws.binary(outbox.front().second);
        Worker* self = this;
        ws.async_write(asio::buffer(outbox.front().first), [self](beast::error_code ec, size_t) {
            self->bWriting = false;
            if (ec)
                return self->Fail("the connection to " + self->url.HostHeader() + " was lost", ec);
            // The message stays at the front until now because the write reads from its memory.
            // Adding to the back of a deque leaves that element in place.
            self->outbox.pop_front();
            if (self->bClosing && self->outbox.empty())
                return self->CloseNow();
            self->WriteNext();
        });
    }

    // The game lets go: what it queued goes first, then the closing handshake.
    void CloseFromGame() {
        if (bFinished || bClosing)
            return;
        bClosing = true;
        // Before the handshake is done nothing can be sent, so there is no goodbye: the pending
        // step is cancelled and Finish discards the queued messages.
        if (!bOpen) {
            resolver.cancel();
            beast::get_lowest_layer(ws).cancel();
            return Finish("closed by the game");
        }
        // When open and not writing, the outbox is empty, so closing can start at once. Otherwise
        // the write handler calls CloseNow after the last message.
        if (!bWriting)
            CloseNow();
    }

    void CloseNow() {
        Worker* self = this;
        ws.async_close(websocket::close_code::normal,
                       [self](beast::error_code) { self->Finish("closed by the game"); });
    }

    void Fail(const std::string& what, beast::error_code ec) {
        // Once the game has asked to close, an error on the way is part of the ending and is not
        // reported as a lost connection.
        if (bClosing && !bFinished)
            return Finish("closed by the game");
        Finish(what + ": " + ec.message());
    }

    // Closed, once: nothing more comes after it, and the thread ends.
    void Finish(const std::string& why) {
        if (bFinished)
            return;
        // Set first, so that Queue, WriteNext and CloseFromGame do nothing from here on. Closed
        // goes into the inbox before io.stop(), after which run() returns and the thread lets go
        // of the worker.
        bFinished = true;
        outbox.clear();
        beast::error_code ignored;
        beast::get_lowest_layer(ws).socket().close(ignored);
        Deliver({Event::Kind::Closed, why, false});
        io.stop();
    }

    // The game's thread may be letting go at this moment, and wake with it: both under the lock.
    void Deliver(Event event) {
        std::lock_guard<std::mutex> lock(mutex);
        inbox.push_back(std::move(event));
        // Called with the lock held, so wake must not call Poll on this connection: the mutex is
        // not recursive and the thread would block on itself.
        if (wake)
            wake();
    }

    const ServerUrl url;
    std::function<void()> wake;
    // Declared before the resolver and the stream, which are built from it and have to be
    // destroyed before it.
    asio::io_context io;
    tcp::resolver resolver;
    websocket::stream<beast::tcp_stream> ws;
    beast::flat_buffer buffer;
    std::deque<std::pair<std::string, bool>> outbox;
    // These four flags belong to the worker's thread alone and so need no lock; the mutex guards
    // wake and the inbox.
    bool bOpen = false;
    bool bWriting = false;
    bool bClosing = false;
    bool bFinished = false;

    std::mutex mutex;
    std::vector<Event> inbox;
};

BeastConnection::BeastConnection(const ServerUrl& url, std::function<void()> wake)
    : worker(std::make_shared<Worker>(url, std::move(wake))) {
    worker->Start();
}

BeastConnection::~BeastConnection() {
    // The thread says goodbye and ends by itself; nothing it hears from now on wakes the game.
    {
        std::lock_guard<std::mutex> lock(worker->mutex);
        worker->wake = nullptr;
    }
    // The worker is still held here, so posting works even if its thread has already ended. The
    // handler then never runs and is dropped with the io_context.
    Close();
}

void BeastConnection::Send(const std::string& message, bool bBinary) {
    Worker* w = worker.get();
    // The handler takes its own copy of the message, so the caller may change or free the original
    // as soon as Send returns.
    asio::post(w->io, [w, message, bBinary] { w->Queue(message, bBinary); });
}

void BeastConnection::Close() {
    Worker* w = worker.get();
    asio::post(w->io, [w] { w->CloseFromGame(); });
}

std::vector<Connection::Event> BeastConnection::Poll() {
    std::lock_guard<std::mutex> lock(worker->mutex);
    // Takes all events and leaves an empty inbox, so each is handed out once and in order of
    // arrival.
    return std::exchange(worker->inbox, {});
}

namespace {

// A connection that could not even start: it says why at the first poll.
class FailedConnection : public Connection {
  public:
    explicit FailedConnection(std::string reason) : why(std::move(reason)) {}
    void Send(const std::string&, bool) override {}
    void Close() override {}
    std::vector<Event> Poll() override {
        if (bTold)
            return {};
        bTold = true;
        return {{Event::Kind::Closed, why, false}};
    }

  private:
    std::string why;
    bool bTold = false;
};

}  // namespace

Connector NetConnector() {
    return [](const std::string& text, std::function<void()> wake) -> std::unique_ptr<Connection> {
        ServerUrl url;
        std::string error;
        // Failures are returned as a connection, not as null, so the caller learns of them through
        // Poll like any other ending. No wake is called for them.
        if (!ServerUrl::Parse(text, url, &error))
            return std::make_unique<FailedConnection>("bad server address " + text + ": " + error);
        if (url.bSecure) {
            return std::make_unique<FailedConnection>(
                "the desktop game connects without TLS: use ws://, or a server reached without "
                "its TLS proxy");
        }
        return std::make_unique<BeastConnection>(url, std::move(wake));
    };
}

}  // namespace om
