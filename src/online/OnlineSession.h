#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/ClientMessage.h"
#include "net/ServerMessage.h"
#include "platform/net/Connection.h"

namespace om {

class PrefStore;

// What happened in a session since the screens last looked, in order.
struct OnlineEvent {
    enum class Kind {
        Phase,    // the phase changed
        Room,     // who is in the room changed
        Deal,     // the game (re)started: every card as the server dealt it
        Take,     // seat took the centre card (bMine: this player did)
        Lock,     // seat touched a wrong icon and waits (bMine: this player)
        Dropped,  // seat lost its connection
        Back,     // seat came back
        Out,      // seat is out of the game
        Result,   // the deck is gone: the ranking is in
        Refused,  // the server refused what this player asked; text says why
        Note,     // a line for the log: a touch that did not count, a message not understood
    };
    Kind kind = Kind::Phase;
    int32_t seat = -1;
    bool bMine = false;
    std::string text;
};

// One player's online session with a game server, as the client's state machine: it says
// hello with the stored id and secret, makes or joins a room, sends touches, and follows what
// the server decides, which alone says who took a card, who is locked and how the game ends.
// It never waits: Update runs once a frame with the time, reads what arrived and keeps the
// connection alive. A connection lost in a room is tried again for the 30 seconds the server
// keeps the seat; the player can always leave instead.
class OnlineSession {
  public:
    enum class Phase {
        Connecting,    // opening the connection and saying hello
        Outside,       // welcomed, in no room: a code may be joined
        Entering,      // a room is being made or joined
        Lobby,         // in a room before its game
        Playing,       // in its game
        Over,          // its game ended; the ranking is in
        Reconnecting,  // the connection went while in a room: trying again
        Ended,         // for good; EndReason() says why
    };

    // How long a lost connection is tried again (the server keeps the seat as long), how
    // often, and how long a connection may stay silent before it counts as lost (the client
    // pings the server twice in that time).
    static constexpr double kRejoinSeconds = 30;
    static constexpr double kRetrySeconds = 2;
    static constexpr double kSilentSeconds = 7;
    static constexpr double kPingSeconds = 2;
    // The most times one request follows a server's redirect to another node.
    static constexpr int kMostRedirects = 3;

    struct Options {
        std::string serverUrl;
        // Opens a connection; the session's own calls only, on the game's thread.
        std::function<std::unique_ptr<Connection>(const std::string& url)> connect;
        // Where the name, id and secret are kept; may be nullptr (kept for this run only).
        PrefStore* prefs = nullptr;
        // The name until the player sets one.
        std::string defaultName;
    };
    // Connects at once; now is the time in seconds of the clock Update is given.
    OnlineSession(Options options, double now);
    ~OnlineSession();
    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // What the player asks. A request made while still connecting goes once welcomed.
    void Create(net::RoomLevel level);
    // False, with nothing sent, for what cannot be a code.
    bool Join(const std::string& typed);
    void Start();
    // The player touched an icon of their top card at clientMs (their clock, in ms). False
    // when no touch may go now: no game, or this player is locked or waiting after a take.
    bool Touch(int32_t icon, double clientMs, double now);
    void Rename(const std::string& name);
    // Gives up the seat and closes the connection; the session has Ended.
    void Leave();

    void Update(double now);
    std::vector<OnlineEvent> TakeEvents();

    Phase GetPhase() const { return phase; }
    const std::string& EndReason() const { return endReason; }
    // What the screens say about the connection right now ("Connecting to ...", "Connection
    // lost: trying again ..."); empty when there is nothing to say.
    std::string Status(double now) const;
    const std::string& Name() const { return name; }
    const net::RoomState& Room() const { return room; }
    const net::Deal& Game() const { return game; }
    const net::Result& Ranking() const { return result; }
    int32_t MySeat() const { return room.you; }
    bool IsHost() const;
    const net::Seat* SeatOf(int32_t seat) const;
    // Cards on a seat's pile, as the last deal or take counted them.
    int32_t CardsOf(int32_t seat) const;
    bool LockedAt(double now) const { return now < lockUntil; }
    bool WaitingAt(double now) const { return now < waitUntil; }

  private:
    void Open(const std::string& url, double now);
    void Send(const net::ClientMessage& message);
    void SetPhase(Phase next);
    void End(const std::string& why);
    void Emit(OnlineEvent::Kind kind, int32_t seat = -1, bool bMine = false, std::string text = {});
    void Received(const std::string& text, double now);
    void ConnectionClosed(const std::string& why, double now);
    void Welcomed(const net::Welcome& welcome);
    void SendRequest();
    void RoomChanged(const net::RoomState& state);
    void Refused(const net::Error& error);
    void Handle(const net::ServerMessage& message, double now);
    void Store(const std::string& key, const std::string& value);

    Options options;
    std::unique_ptr<Connection> connection;
    std::string url;  // the node the session talks to
    bool bOpen = false;
    bool bWelcomed = false;
    bool bHelloAgain = false;  // the stored id was refused: hello once more without it
    Phase phase = Phase::Connecting;
    std::string endReason;
    std::vector<OnlineEvent> events;

    // What the player asked for, to send once welcomed, and again after a redirect.
    std::optional<net::ClientMessage> request;
    int redirects = 0;

    std::string id;
    std::string secret;
    std::string name;

    net::RoomState room;
    net::Deal game;
    net::Result result;
    bool bInRoom = false;

    double lastHeard = 0;
    double nextPing = 0;
    int64_t pings = 0;
    double lostAt = 0;     // when the connection went, while reconnecting
    double nextRetry = 0;  // the next attempt, while reconnecting
    std::string lostWhy;   // the last attempt's reason
    double lockUntil = 0;
    double waitUntil = 0;
};

}  // namespace om
