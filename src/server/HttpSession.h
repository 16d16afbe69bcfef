#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <memory>
#include <optional>

namespace om::server {

class GameServer;

// One HTTP connection before it becomes a WebSocket: "GET /health", the page's files with
// --site, and the upgrade to the game's WebSocket at "/". Requests are small and bounded in
// size and time.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(boost::asio::ip::tcp::socket&& socket, GameServer& server);
    void Start() { Read(); }

  private:
    void Read();
    void OnRead(boost::beast::error_code error);
    template <class Response>
    void Send(Response&& response);
    void SendText(boost::beast::http::status status, const std::string& body,
                  const char* contentType);
    void SendFile();

    boost::beast::tcp_stream stream;
    GameServer& server;
    boost::beast::flat_buffer buffer;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser;
    int served = 0;
};

}  // namespace om::server
