/*
 * Gives each refusal reason its wire name and tells which one is worth sending again.
 */
#include "net/ScoreRefusal.h"

namespace om::net {

std::string_view ScoreRefusalName(ScoreRefusal reason) {
    switch (reason) {
        case ScoreRefusal::NoReplay:
            return "no_replay";
        case ScoreRefusal::Damaged:
            return "damaged";
        case ScoreRefusal::NotAGame:
            return "not_a_game";
        case ScoreRefusal::BadTicket:
            return "bad_ticket";
        case ScoreRefusal::Expired:
            return "expired";
        case ScoreRefusal::NotYours:
            return "not_yours";
        case ScoreRefusal::Twice:
            return "twice";
        case ScoreRefusal::OtherSeed:
            return "other_seed";
        case ScoreRefusal::OtherBoard:
            return "other_board";
        case ScoreRefusal::Different:
            return "different";
        case ScoreRefusal::Lost:
            return "lost";
        case ScoreRefusal::Busy:
            return "busy";
    }
    // Only a value outside the enumerators gets here; it shares Busy's name.
    return "busy";
}

// Busy speaks of the server's load and not of the score, so the same upload may pass later. A new
// reason counts as final until it is added here.
bool ScoreRefusalIsPassing(ScoreRefusal reason) {
    return reason == ScoreRefusal::Busy;
}

}  // namespace om::net
