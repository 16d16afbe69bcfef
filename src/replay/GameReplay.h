#pragma once

#include <optional>
#include <string>

#include "core/GameOutcome.h"
#include "platform/replay/Recording.h"

namespace om {

class Engine;

// Plays one game's recording on an engine that has booted the game (its title scene is
// loaded, so the game manager exists): the engine is set to where the original stood
// when the game's scene began loading, and the scene is loaded. The frames are then the
// recording's to feed.
class GameReplay {
  public:
    // False, with a one-line reason, for a recording that is not of a game the rules know.
    static bool Begin(Engine& engine, const Recording& game, std::string* error);
    // The result the recording says its game came to, after how many frames; nothing when
    // it says none.
    static std::optional<GameOutcome> RecordedOutcome(const Recording& game,
                                                      uint64_t* frame = nullptr);
    // Mode and level as the recording names them; false when it names none it knows.
    static bool ModeAndLevel(const Recording& game, GameMode& mode, GameLevel& level);
};

}  // namespace om
