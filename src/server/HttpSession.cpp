/*
 * Serves plain HTTP on an accepted socket and turns upgrade requests into WebSocket sessions. Read
 * and OnRead form a loop: one request is parsed, one answer goes out through Send, and Send starts
 * the next Read while the connection is kept. The handlers hold a shared pointer to the object, so
 * it lives as long as an operation is pending and goes once none is started.
 */
#include "server/HttpSession.h"

#include <boost/beast/websocket.hpp>
#include <chrono>

#include "net/BoardName.h"
#include "server/GameServer.h"
#include "server/Session.h"

namespace om::server {

namespace beast = boost::beast;
namespace http = boost::beast::http;

namespace {
constexpr auto kRequestTime = std::chrono::seconds(10);
constexpr unsigned kHeaderLimit = 8192;
constexpr unsigned kBodyLimit = 1024;
constexpr int kRequestsPerConnection = 100;
}  // namespace

HttpSession::HttpSession(boost::asio::ip::tcp::socket&& socket, GameServer& gameServer)
    : stream(std::move(socket)), server(gameServer) {}

void HttpSession::Read() {
    // A parser serves one message only, so each request gets a new one, while buffer stays and may
    // already hold the start of the next request.
    parser.emplace();
    parser->header_limit(kHeaderLimit);
    parser->body_limit(kBodyLimit);
    // The deadline is not set again before the answer is written, so reading and answering share
    // these ten seconds.
    stream.expires_after(kRequestTime);
    http::async_read(
        stream, buffer, *parser,
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnRead(error); });
}

void HttpSession::OnRead(beast::error_code error) {
    if (error) {
        beast::error_code ignored;
        stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
        return;
    }
    http::request<http::string_body>& request = parser->get();
    const beast::string_view target = request.target();
    const beast::string_view path = target.substr(0, target.find('?'));
    if (beast::websocket::is_upgrade(request)) {
        if (path != "/" && path != net::kBoardsPath)
            return SendText(http::status::not_found, "no game here\n", "text/plain");
        if (!server.AcceptsConnections())
            return SendText(http::status::service_unavailable, "busy\n", "text/plain");
        // The socket moves into the new session, so this object must not read or write afterwards.
        // isBoards is set before Start because Received goes by it.
        auto session =
            std::make_shared<Session>(std::move(stream), server, server.NextSessionNumber());
        session->isBoards = path == net::kBoardsPath;
        session->Start(parser->release());
        return;
    }
    if (request.method() != http::verb::get)
        return SendText(http::status::method_not_allowed, "GET only\n", "text/plain");
    if (path == "/health") {
        // A full server gives 503 here as well as a stopping one; the status in the body tells the
        // two apart.
        const bool isUp = server.AcceptsConnections();
        return SendText(isUp ? http::status::ok : http::status::service_unavailable,
                        server.Health() + "\n", "application/json");
    }
    if (server.Site())
        return SendFile();
    SendText(http::status::not_found, "not found\n", "text/plain");
}

template <class Response>
void HttpSession::Send(Response&& response) {
    // With served counting from 0, the 100th answer is the last: ++served gives 100, which is not
    // below the limit.
    const bool keepAlive = parser->get().keep_alive() && ++served < kRequestsPerConnection;
    response.keep_alive(keepAlive);
    response.set(http::field::server, "onematch-server");
    response.prepare_payload();
    // The write finishes after this call returns, so the handler's shared pointer keeps the
    // response alive until then.
    auto shared = std::make_shared<std::decay_t<Response>>(std::forward<Response>(response));
    http::async_write(
        stream, *shared,
        [self = shared_from_this(), shared, keepAlive](beast::error_code error, size_t) {
            if (error || !keepAlive) {
                beast::error_code ignored;
                // Closing only the sending side marks the end of the answer, and with no new Read
                // the object is released.
                self->stream.socket().shutdown(boost::asio::ip::tcp::socket::shutdown_send,
                                               ignored);
                return;
            }
            self->Read();
        });
}

void HttpSession::SendText(http::status status, const std::string& body, const char* type) {
    http::response<http::string_body> response{status, parser->get().version()};
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.body() = body;
    Send(std::move(response));
}

void HttpSession::SendFile() {
    const std::optional<std::filesystem::path> file = server.Site()->Resolve(
        std::string_view(parser->get().target().data(), parser->get().target().size()));
    if (!file)
        return SendText(http::status::not_found, "not found\n", "text/plain");
    beast::error_code error;
    http::file_body::value_type body;
    // The file can vanish or be unreadable after Resolve has found it, so a failed open is
    // answered like a missing file.
    body.open(file->c_str(), beast::file_mode::scan, error);
    if (error)
        return SendText(http::status::not_found, "not found\n", "text/plain");
    http::response<http::file_body> response{http::status::ok, parser->get().version()};
    response.set(http::field::content_type, std::string(StaticSite::ContentType(*file)));
    // The page's files carry no version in their names: the browser asks again each time.
    response.set(http::field::cache_control, "no-cache");
    response.set("X-Content-Type-Options", "nosniff");
    response.body() = std::move(body);
    Send(std::move(response));
}

}  // namespace om::server
