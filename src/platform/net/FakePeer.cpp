/*
 * Passes messages between a test and the game through in-memory queues. Closing is final: later
 * sends from either end are dropped, but events already queued can still be taken.
 */
#include "platform/net/FakePeer.h"

#include <utility>

namespace om {

FakePeer::FakePeer(std::string address) : url(std::move(address)) {}

void FakePeer::Accept() {
    if (bOpen || bClosed)
        return;
    bOpen = true;
    toGame.push_back({Connection::Event::Kind::Opened, {}, false});
    // Early messages move over in order, ahead of those sent once open.
    for (auto& message : pending)
        fromGame.push_back(std::move(message));
    pending.clear();
}

void FakePeer::Refuse(const std::string& why) {
    if (!bOpen)
        Close(why);
}

void FakePeer::Send(const std::string& message, bool bBinary) {
    if (IsOpen())
        toGame.push_back({Connection::Event::Kind::Message, message, bBinary});
}

void FakePeer::Drop(const std::string& why) {
    Close(why);
}

void FakePeer::Close(const std::string& why) {
    if (bClosed)
        return;
    bClosed = true;
    pending.clear();
    toGame.push_back({Connection::Event::Kind::Closed, why, false});
}

std::vector<std::string> FakePeer::TakeReceived() {
    return std::exchange(fromGame, {});
}

void FakePeer::GameSends(const std::string& message) {
    if (bClosed)
        return;
    (bOpen ? fromGame : pending).push_back(message);
}

void FakePeer::GameCloses() {
    if (bClosed)
        return;
    // Set only when this call does the closing: after a Drop, ClosedByGame stays false.
    bClosedByGame = true;
    Close("closed by the game");
}

std::vector<Connection::Event> FakePeer::GameTakes() {
    std::vector<Connection::Event> events(toGame.begin(), toGame.end());
    toGame.clear();
    return events;
}

}  // namespace om
