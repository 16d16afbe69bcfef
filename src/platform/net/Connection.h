#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace om {

// One connection to a game server: a WebSocket, opening from the moment it is made. What
// happens on it is handed out by Poll, in the order it happened, on the game's own thread;
// Send queues a message and never waits. Each target has its own kind: Boost.Beast on a
// worker thread on the desktop, the browser's WebSocket on the page, and FakeNetwork's
// in-process pipe in tests. The game polls it once a frame and never waits on it.
class Connection {
  public:
    struct Event {
        enum class Kind { Opened, Message, Closed };
        Kind kind = Kind::Message;
        // A message's bytes, or, when it closed, why (a line for the player's log).
        std::string data;
        bool bBinary = false;
    };
    virtual ~Connection() = default;
    // Queued before the connection opens, a message goes once it has. After Closed, nothing
    // goes.
    virtual void Send(const std::string& message, bool bBinary = false) = 0;
    // Closes it from this end; a Closed event follows unless one came already.
    virtual void Close() = 0;
    // What happened since the last call: at most one Opened, then messages, then at most one
    // Closed, after which nothing more comes.
    virtual std::vector<Event> Poll() = 0;
};

// Opens a connection to a ws:// or wss:// address. wake, when given, may be called from any
// thread whenever an event arrives, so that a window asleep in its wait for input runs a frame.
using Connector =
    std::function<std::unique_ptr<Connection>(const std::string& url, std::function<void()> wake)>;

}  // namespace om
