/*
 * Opens the TCP port and runs the accept loop on the io_context: a completed accept starts an
 * HttpSession on the new socket and arms the next accept. Open has to succeed before Start, which
 * sets the server pointer handed to the sessions. Open reports a failure as text, and an empty
 * string means it is listening.
 */
#include "server/Listener.h"

#include <chrono>
#include <cstdio>
#include <memory>

#include "server/GameServer.h"
#include "server/HttpSession.h"

namespace om::server {

namespace asio = boost::asio;
using asio::ip::tcp;

Listener::Listener(asio::io_context& context) : io(context), acceptor(context), pause(context) {}

std::string Listener::Open(const std::string& address, uint16_t port) {
    boost::system::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address, error);
    if (error)
        return "--listen takes an IP address, not " + address;
    const tcp::endpoint endpoint(ip, port);
    acceptor.open(endpoint.protocol(), error);
    // A step runs only if the one before it succeeded, so error still holds the first failure when
    // the message is built.
    if (!error)
        acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        return "cannot listen on " + address + " port " + std::to_string(port) + ": " +
               error.message();
    return "";
}

uint16_t Listener::Port() const {
    boost::system::error_code error;
    // Asks the socket instead of remembering the argument, so after Open with port 0 this is the
    // port the system picked.
    return acceptor.local_endpoint(error).port();
}

void Listener::Stop() {
    boost::system::error_code ignored;
    acceptor.close(ignored);
    pause.cancel();
}

void Listener::Accept() {
    acceptor.async_accept(io, [this](boost::system::error_code error, tcp::socket socket) {
        // Closing the acceptor completes a pending accept with operation_aborted; is_open() also
        // catches a handler that was already queued when Stop ran.
        if (error == asio::error::operation_aborted || !acceptor.is_open())
            return;
        if (error) {
            // Out of file descriptors, most likely: wait a moment instead of spinning.
            if (!isFullReported) {
                std::fprintf(stderr, "onematch-server: accept failed: %s\n",
                             error.message().c_str());
                isFullReported = true;
            }
            pause.expires_after(std::chrono::milliseconds(100));
            pause.async_wait([this](boost::system::error_code e) {
                if (!e)
                    Accept();
            });
            return;
        }
        isFullReported = false;
        boost::system::error_code ignored;
        socket.set_option(tcp::no_delay(true), ignored);
        std::make_shared<HttpSession>(std::move(socket), *server)->Start();
        Accept();
    });
}

}  // namespace om::server
