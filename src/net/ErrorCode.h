#pragma once

#include <optional>
#include <string_view>

namespace om::net {

// Why a request was refused. Each has a fixed wire name (ErrorCodeName); a refused request
// changed nothing on the server.
enum class ErrorCode {
    Malformed,      // not a JSON object, or a field missing or of the wrong type or range
    TooLarge,       // longer than kMaxClientMessageBytes
    Version,        // "v" is not kProtocolVersion
    UnknownType,    // "t" names no request
    HelloFirst,     // anything but a hello before the welcome, or a second hello
    RateLimited,    // more messages than the connection may send
    Auth,           // a stored id whose secret does not match
    SpoofedId,      // a message that names another player's id
    BadCode,        // a room code that cannot be one (length, letters)
    NoRoom,         // no room has that code
    RoomFull,       // the room already has kMaxPlayers
    Started,        // the room's game has begun: no new players
    TooManyJoins,   // too many join attempts on this connection
    InRoom,         // create or join while already in a room
    NotInRoom,      // a room request outside a room
    NotHost,        // start by someone other than the room's creator
    TooFewPlayers,  // start with fewer than kMinPlayers
    NotPlaying,     // a touch outside a running game
    Late,           // the touch was for a centre card that someone else already took
    Wait,           // the touch came within the half second after a take
    Locked,         // the player is locked after a wrong touch
    BadIcon,        // the icon is not on the player's top card
    NotSeated,      // rejoin of a room in which the player has no seat
    Gone,           // rejoin after the seat was given up
    Busy,           // the server is stopping or full
};

// The wire name ("malformed", "too_large", ...).
std::string_view ErrorCodeName(ErrorCode code);
std::optional<ErrorCode> ParseErrorCode(std::string_view name);

}  // namespace om::net
