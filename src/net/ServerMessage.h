#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "net/ErrorCode.h"
#include "net/RoomLevel.h"

namespace om::net {

// What the server tells a client, one struct per event type ("t" on the wire in the comment).
// Players are named by their seat in the room (0 to 7), never by their id.

// "welcome": the answer to a hello. `secret` is sent only when the id is newly issued; the
// client keeps both and sends them in every later hello.
struct Welcome {
    std::string id;
    std::string secret;
    std::string name;
    bool operator==(const Welcome&) const = default;
};

// "named": the name as the server keeps it, after cleaning.
struct Named {
    std::string name;
    bool operator==(const Named&) const = default;
};

// One player's chip in a room.
struct Seat {
    int32_t seat = 0;
    std::string name;
    int32_t cards = 0;
    bool isHost = false;
    bool isOnline = true;  // false while dropped
    bool isOut = false;    // gave up the seat, or did not come back in time
    bool operator==(const Seat&) const = default;
};

enum class RoomPhase { Lobby, Playing, Over };

// "room": the room as it stands, sent to every member on each change of who is in it.
struct RoomState {
    std::string code;
    RoomLevel level = RoomLevel::EASY;
    RoomPhase phase = RoomPhase::Lobby;
    int32_t you = 0;  // the receiver's seat
    std::vector<Seat> players;
    bool operator==(const RoomState&) const = default;
};

// "deal": the game as it stands for the receiver: sent to everyone at the start and to a
// player who comes back. `centre` is the centre card's number (the deck row it was dealt
// from), which a touch names; `left` counts the cards not yet taken, the centre included.
struct Deal {
    int32_t centre = 0;
    std::vector<int32_t> centreCard;  // icon numbers in slot order
    std::vector<int32_t> card;        // the receiver's top card
    int32_t left = 0;
    std::vector<int32_t> counts;  // cards on each seat's pile, by seat
    bool operator==(const Deal&) const = default;
};

// "take": `seat` took the centre card. The next centre card follows (empty after the last
// card); `card` is the receiver's new top card when the receiver took it, else empty. Every
// player waits `waitMs` before touching again. `clientTime` echoes the winning touch's to its
// sender (0 for the others).
struct Take {
    int32_t seat = 0;
    int32_t centre = 0;
    std::vector<int32_t> centreCard;
    std::vector<int32_t> card;
    int32_t left = 0;
    std::vector<int32_t> counts;
    int32_t waitMs = 0;
    double clientTime = 0;
    bool operator==(const Take&) const = default;
};

// "lock": `seat` touched a wrong icon and may not touch for `ms`.
struct Lock {
    int32_t seat = 0;
    int32_t ms = 0;
    double clientTime = 0;  // the wrong touch's, to its sender (0 for the others)
    bool operator==(const Lock&) const = default;
};

// "dropped": `seat` lost its connection; the seat and cards wait `ms` for it.
struct PlayerDropped {
    int32_t seat = 0;
    int32_t ms = 0;
    bool operator==(const PlayerDropped&) const = default;
};

// "back": `seat` came back.
struct PlayerBack {
    int32_t seat = 0;
    bool operator==(const PlayerBack&) const = default;
};

// "out": `seat` left or did not come back in time; its cards stay on its pile.
struct PlayerOut {
    int32_t seat = 0;
    bool operator==(const PlayerOut&) const = default;
};

struct Rank {
    int32_t rank = 1;  // 1 is first; equal card counts share a rank
    int32_t seat = 0;
    std::string name;
    int32_t cards = 0;
    bool isOut = false;
    bool operator==(const Rank&) const = default;
};

// "result": the deck is gone. Players still in rank by cards taken, then those who are out.
struct Result {
    std::vector<Rank> ranking;
    bool operator==(const Result&) const = default;
};

// "left": the answer to a leave.
struct Left {
    bool operator==(const Left&) const = default;
};

// "closed": the room was closed (`reason` "idle"); its members are back outside any room.
struct RoomClosed {
    std::string reason;
    bool operator==(const RoomClosed&) const = default;
};

// "error": the request of type `request` ("" when it could not be read) was refused and
// changed nothing.
struct Error {
    ErrorCode code = ErrorCode::Malformed;
    std::string request;
    std::string detail;
    bool operator==(const Error&) const = default;
};

// "redirect": the room lives on another server node: connect to `url`, say hello with the
// same id and secret, and send the join or rejoin again.
struct Redirect {
    std::string url;
    std::string code;
    bool operator==(const Redirect&) const = default;
};

// "shutdown": the server is stopping; the connection closes right after.
struct Shutdown {
    std::string reason;
    bool operator==(const Shutdown&) const = default;
};

// "pong": the answer to a ping, with its n and clientTime.
struct Pong {
    int64_t n = 0;
    double clientTime = 0;
    bool operator==(const Pong&) const = default;
};

// "ticket": the seed of the receiver's next game on a board, with the signed ticket that
// goes back with its replay. The seed is decimal text: 64 bits do not fit a JSON number.
struct TicketIssued {
    std::string board;
    std::string ticket;
    std::string seed;
    int64_t expiresMs = 0;  // milliseconds since 1970, UTC
    bool operator==(const TicketIssued&) const = default;
};

// One line of a board: score is milliseconds of play for a Classic board (less is better),
// cards taken for a Combo board (more is better).
struct BoardEntry {
    int64_t rank = 0;
    std::string name;
    int64_t score = 0;
    bool operator==(const BoardEntry&) const = default;
};

// "board": the best of a board and where the receiver stands; rank 0: not on it.
struct BoardStanding {
    std::string board;
    int64_t count = 0;  // players on the board
    std::vector<BoardEntry> top;
    int64_t rank = 0;
    int64_t score = 0;
    bool operator==(const BoardStanding&) const = default;
};

// One of the day's two boards, with the ticket of its deal (the same seed for everyone).
struct DailyBoard {
    std::string board;
    std::string mode;  // "classic" or "combo", at NORMAL
    TicketIssued ticket;
    bool isPlayed = false;   // the receiver's game of the day is on the board already
    BoardStanding standing;  // today's best only (top holds at most one)
    bool operator==(const DailyBoard&) const = default;
};

// "daily": today's challenge, the day in UTC.
struct DailyChallenge {
    std::string day;  // "2026-11-02"
    std::vector<DailyBoard> boards;
    bool operator==(const DailyChallenge&) const = default;
};

// "accepted": the replay came to its score, which is now on the board.
struct ScoreAccepted {
    std::string ticket;
    std::string board;
    int64_t score = 0;
    int64_t rank = 0;
    bool isBest = false;  // the player's best on the board (an older one was better)
    bool operator==(const ScoreAccepted&) const = default;
};

// "refused": the score did not reach the board, and why (ScoreRefusal's names).
struct ScoreRefused {
    std::string ticket;
    std::string reason;
    std::string detail;
    bool operator==(const ScoreRefused&) const = default;
};

using ServerMessage =
    std::variant<Welcome, Named, RoomState, Deal, Take, Lock, PlayerDropped, PlayerBack, PlayerOut,
                 Result, Left, RoomClosed, Error, Redirect, Shutdown, Pong, TicketIssued,
                 BoardStanding, DailyChallenge, ScoreAccepted, ScoreRefused>;

}  // namespace om::net
