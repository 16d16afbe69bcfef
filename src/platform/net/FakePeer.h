#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/Connection.h"

namespace om {

// The far end of one connection the game opened through a FakeNetwork: a test plays the
// server through it. Nothing happens by itself: the connection opens when the test accepts
// it, and every message crosses at once, in order, on the test's own thread.
class FakePeer {
  public:
    explicit FakePeer(std::string url);

    const std::string& Url() const { return url; }
    // The connection opens, or fails with why.
    void Accept();
    void Refuse(const std::string& why);
    // A message to the game.
    void Send(const std::string& message, bool bBinary = false);
    // The network goes: the game hears that it closed, with why.
    void Drop(const std::string& why);
    // What the game sent since the last call, oldest first.
    std::vector<std::string> TakeReceived();
    bool IsOpen() const { return bOpen && !bClosed; }
    // Whether the game closed it from its end.
    bool ClosedByGame() const { return bClosedByGame; }

    // The game's end (FakeNetwork's connection).
    void GameSends(const std::string& message);
    void GameCloses();
    std::vector<Connection::Event> GameTakes();

  private:
    void Close(const std::string& why);
    std::string url;
    std::deque<Connection::Event> toGame;
    std::vector<std::string> fromGame;
    std::vector<std::string> pending;  // sent by the game before it opened
    bool bOpen = false;
    bool bClosed = false;
    bool bClosedByGame = false;
};

}  // namespace om
