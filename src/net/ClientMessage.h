#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "net/RoomLevel.h"

namespace om::net {

// What a client may ask, one struct per request type ("t" on the wire in the comment).
// Optional text fields are empty when absent.

// "hello": the first message of a connection. With the id and secret the server issued
// earlier the player is known again; without them (or with ones this server never issued)
// the server issues new ones.
struct Hello {
    std::string id;
    std::string secret;
    std::string name;
    bool operator==(const Hello&) const = default;
};

// "name": the name shown to the other players.
struct SetName {
    std::string name;
    bool operator==(const SetName&) const = default;
};

// "create": a new room at a level, with the sender as its first player and host.
struct CreateRoom {
    RoomLevel level = RoomLevel::EASY;
    bool operator==(const CreateRoom&) const = default;
};

// "join": a seat in the room with that code (upper or lower case).
struct JoinRoom {
    std::string code;
    bool operator==(const JoinRoom&) const = default;
};

// "rejoin": back to the seat kept for this player in that room after a lost connection.
struct RejoinRoom {
    std::string code;
    bool operator==(const RejoinRoom&) const = default;
};

// "leave": give up the seat; in a running game the player is out.
struct LeaveRoom {
    bool operator==(const LeaveRoom&) const = default;
};

// "start": the host deals.
struct StartGame {
    bool operator==(const StartGame&) const = default;
};

// "touch": the player touched icon number `icon` on their own top card while centre card
// number `centre` showed, at `clientTime` (milliseconds of the client's own clock, echoed
// back and never used to judge).
struct TouchIcon {
    int32_t centre = 0;
    int32_t icon = 0;
    double clientTime = 0;
    bool operator==(const TouchIcon&) const = default;
};

// "ping": the server answers with a pong carrying the same n and clientTime.
struct Ping {
    int64_t n = 0;
    double clientTime = 0;
    bool operator==(const Ping&) const = default;
};

// World boards (docs/server.md). A board is named "classic-normal", "classic-hard",
// "combo-normal", "combo-hard", or a day's "daily-classic-2026-11-02" and "daily-combo-...".

// "ticket": the signed seed of the sender's next game on that board. The server picks the
// deal; a ticket is used once and expires.
struct RequestTicket {
    std::string board;
    bool operator==(const RequestTicket&) const = default;
};

// "daily": today's challenge: its tickets, today's best and the sender's rank.
struct RequestDaily {
    bool operator==(const RequestDaily&) const = default;
};

// "board": a board's top 100 and the sender's own rank on it.
struct RequestBoard {
    std::string board;
    bool operator==(const RequestBoard&) const = default;
};

// "score": a score on its own. Always refused (no_replay): a score reaches a board only as
// the replay of its game, in a binary message (ScoreUpload), which the server plays through.
struct SubmitScore {
    std::string ticket;
    int64_t score = 0;
    bool operator==(const SubmitScore&) const = default;
};

using ClientMessage =
    std::variant<Hello, SetName, CreateRoom, JoinRoom, RejoinRoom, LeaveRoom, StartGame, TouchIcon,
                 Ping, RequestTicket, RequestDaily, RequestBoard, SubmitScore>;

}  // namespace om::net
