#pragma once

#include <cstdint>
#include <string>

#include "core/GameOutcome.h"
#include "platform/replay/Recording.h"

namespace om {

// Plays a game's recording through the game's own rules on a fresh headless engine, and
// says whether it comes to the result the recording claims, at the frame it claims.
// One check at a time in a process: the engine and the game manager are single instances.
class ReplayCheck {
  public:
    struct Result {
        bool bSame = false;   // the game came to the recorded result at the recorded frame
        std::string why;      // when not: what differed, in one line
        GameOutcome outcome;  // what the game came to
        uint64_t frames = 0;  // frames played
    };
    // assetDir may be empty: the rules need no pictures, fonts or sounds.
    static Result Run(const Recording& game, const std::string& assetDir = {});
};

}  // namespace om
