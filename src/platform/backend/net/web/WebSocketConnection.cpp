/*
 * Connects through the browser's WebSocket, whose callbacks are turned into events that wait in an
 * inbox for Poll. The free functions at the top cast the user pointer back to the connection and
 * call its matching method. Messages sent before the socket opens are held in an outbox and go out
 * from Opened. Finish ends the connection once, whether the game, the server or a failed start is
 * the cause, and later calls and callbacks then add no events.
 */
#include "platform/backend/net/web/WebSocketConnection.h"

#include <emscripten/websocket.h>

#include <utility>

#include "platform/backend/net/NetConnector.h"

namespace om {

namespace {

EM_BOOL OnOpen(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    static_cast<WebSocketConnection*>(self)->Opened();
    return EM_TRUE;
}

EM_BOOL OnMessage(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
    // A text message's bytes end with a NUL the browser adds, which is not part of it.
    size_t size = e->numBytes;
    // For example, the text "hi" arrives as 3 bytes, the last one 0, and is passed on with size 2.
    // A binary message keeps a final zero byte, as it is data there.
    if (e->isText && size > 0 && e->data[size - 1] == 0)
        --size;
    static_cast<WebSocketConnection*>(self)->Received(reinterpret_cast<const char*>(e->data), size,
                                                      e->isText);
    return EM_TRUE;
}

EM_BOOL OnError(int, const EmscriptenWebSocketErrorEvent*, void* self) {
    static_cast<WebSocketConnection*>(self)->Failed();
    return EM_TRUE;
}

EM_BOOL OnClose(int, const EmscriptenWebSocketCloseEvent* e, void* self) {
    static_cast<WebSocketConnection*>(self)->Closed(e->code, e->reason);
    return EM_TRUE;
}

}  // namespace

WebSocketConnection::WebSocketConnection(const std::string& address) : url(address) {
    if (!emscripten_websocket_is_supported()) {
        Finish("this browser has no WebSocket");
        return;
    }
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = url.c_str();
    attributes.createOnMainThread = EM_TRUE;
    const int made = emscripten_websocket_new(&attributes);
    // Emscripten returns a positive handle on success and an error code otherwise. The member
    // socket takes the value only after this check, and the tests for socket > 0 elsewhere rely on
    // that.
    if (made <= 0) {
        Finish("cannot open a connection to " + url);
        return;
    }
    socket = made;
    emscripten_websocket_set_onopen_callback(socket, this, OnOpen);
    emscripten_websocket_set_onmessage_callback(socket, this, OnMessage);
    emscripten_websocket_set_onerror_callback(socket, this, OnError);
    emscripten_websocket_set_onclose_callback(socket, this, OnClose);
}

WebSocketConnection::~WebSocketConnection() {
    if (socket > 0) {
        // No callback may reach this object once it is gone.
        emscripten_websocket_set_onopen_callback(socket, nullptr, nullptr);
        emscripten_websocket_set_onmessage_callback(socket, nullptr, nullptr);
        emscripten_websocket_set_onerror_callback(socket, nullptr, nullptr);
        emscripten_websocket_set_onclose_callback(socket, nullptr, nullptr);
        // A finished connection has already been closed by one side or the other; the handle still
        // has to be deleted in both cases.
        if (!bFinished)
            emscripten_websocket_close(socket, 1000, "bye");
        emscripten_websocket_delete(socket);
    }
}

void WebSocketConnection::SendNow(const std::string& message, bool bBinary) {
    if (bBinary) {
        emscripten_websocket_send_binary(socket, const_cast<char*>(message.data()),
                                         static_cast<uint32_t>(message.size()));
    } else {
        // Text is passed as a C string and ends at its first NUL byte, while binary data goes with
        // its length.
        emscripten_websocket_send_utf8_text(socket, message.c_str());
    }
}

void WebSocketConnection::Send(const std::string& message, bool bBinary) {
    if (bFinished)
        return;
    if (!bOpen) {
        outbox.emplace_back(message, bBinary);
        return;
    }
    SendNow(message, bBinary);
}

void WebSocketConnection::Close() {
    if (bFinished)
        return;
    if (socket > 0)
        emscripten_websocket_close(socket, 1000, "bye");
    // Reports the end without waiting for the browser. Its close callback may still come, but
    // Finish ignores a second call.
    Finish("closed by the game");
}

std::vector<Connection::Event> WebSocketConnection::Poll() {
    return std::exchange(inbox, {});
}

void WebSocketConnection::Opened() {
    // The game may have closed the connection while it was still opening; no Opened event may
    // follow the Closed one.
    if (bFinished)
        return;
    bOpen = true;
    inbox.push_back({Event::Kind::Opened, {}, false});
    // Sent in the order they were queued. Since bOpen is already set, later calls to Send go
    // straight out and cannot end up behind in the outbox.
    for (const auto& [message, bBinary] : outbox)
        SendNow(message, bBinary);
    outbox.clear();
}

void WebSocketConnection::Received(const char* data, size_t size, bool bText) {
    if (!bFinished)
        inbox.push_back({Event::Kind::Message, std::string(data, size), !bText});
}

void WebSocketConnection::Failed() {
    // The browser says no more than that; the close that follows ends it.
    bErrored = true;
}

void WebSocketConnection::Closed(unsigned short code, const char* reason) {
    std::string why = reason && *reason ? std::string(": ") + reason : std::string();
    // Never opened means unreachable if an error came first, else refused: a reason of "full"
    // without an error gives "refused by the game server at", the address and ": full". After
    // opening, codes 1000 (normal) and 1001 (going away) are an orderly close, while 1006 gives
    // "was lost (1006)".
    if (!bOpen)
        Finish(std::string(bErrored ? "cannot reach" : "refused by") + " the game server at " +
               url + why);
    else if (code == 1000 || code == 1001)
        Finish("the server closed the connection" + why);
    else
        Finish("the connection to the game server was lost (" + std::to_string(code) + ")" + why);
}

void WebSocketConnection::Finish(const std::string& why) {
    if (bFinished)
        return;
    // From here on Opened and Received add nothing, which keeps Closed the last event in the
    // inbox.
    bFinished = true;
    outbox.clear();
    inbox.push_back({Event::Kind::Closed, why, false});
}

Connector NetConnector() {
    // The wake function is not used here: events stay in the inbox until the game next calls Poll.
    return [](const std::string& url, std::function<void()>) -> std::unique_ptr<Connection> {
        return std::make_unique<WebSocketConnection>(url);
    };
}

}  // namespace om
