#pragma once

#include <string>
#include <vector>

#include "platform/net/Connection.h"

namespace om {

// A WebSocket of the browser, through Emscripten's API. The browser calls back on the game's
// own thread between frames; the calls only queue what came, for Poll.
class WebSocketConnection : public Connection {
  public:
    explicit WebSocketConnection(const std::string& url);
    ~WebSocketConnection() override;
    WebSocketConnection(const WebSocketConnection&) = delete;
    WebSocketConnection& operator=(const WebSocketConnection&) = delete;

    void Send(const std::string& message, bool bBinary = false) override;
    void Close() override;
    std::vector<Event> Poll() override;

    // The browser's callbacks.
    void Opened();
    void Received(const char* data, size_t size, bool bText);
    void Failed();
    void Closed(unsigned short code, const char* reason);

  private:
    void Finish(const std::string& why);
    void SendNow(const std::string& message, bool bBinary);
    int socket = 0;
    std::string url;
    std::vector<Event> inbox;
    std::vector<std::pair<std::string, bool>> outbox;  // before it opens
    bool bOpen = false;
    bool bFinished = false;
    bool bErrored = false;
};

}  // namespace om
