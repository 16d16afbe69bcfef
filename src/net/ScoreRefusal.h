#pragma once

#include <string_view>

namespace om::net {

// Why a score did not reach a board; each has a wire name (ScoreRefusalName), the "reason"
// of a "refused" answer.
enum class ScoreRefusal {
    NoReplay,    // a score without its replay
    Damaged,     // the recording cannot be read: cut short, changed, not a recording
    NotAGame,    // a recording, but not of one game
    BadTicket,   // a ticket the server did not sign, or not for this board
    Expired,     // the ticket is too old
    NotYours,    // the ticket was handed to another player
    Twice,       // this ticket's game was sent before
    OtherSeed,   // the replay was dealt from another seed than the ticket's
    OtherBoard,  // the replay is of another mode or level than the ticket's board
    Different,   // played through, the replay comes to another result than it claims
    Lost,        // a lost Classic game has no time for the board
    Busy,        // the server has too many replays to check; send it again later
};

std::string_view ScoreRefusalName(ScoreRefusal reason);
// Whether a client should keep the score and send it again later.
bool ScoreRefusalIsPassing(ScoreRefusal reason);

}  // namespace om::net
