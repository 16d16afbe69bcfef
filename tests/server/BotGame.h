#pragma once

#include <cstdint>
#include <optional>

#include "core/GameEnums.h"
#include "core/GameOutcome.h"
#include "platform/replay/Recording.h"

namespace om::server::testing {

// One game played on the game's own headless engine, from a seed, by a player who touches
// the icon their card shares with the centre card whenever they may, up to `takes` times
// (then only waits), as a client plays a ticket's game: its recording and how it ended. With
// reactionFrames it waits that many frames from when it may touch to its touch, as a person
// who has to find the icon first.
// Runs on the calling thread; nothing else may run a game engine meanwhile.
struct BotGame {
    Recording game;
    GameOutcome outcome;
};
std::optional<BotGame> PlayBotGame(uint64_t seed, GameMode mode, GameLevel level, int takes,
                                   int reactionFrames = 0);

}  // namespace om::server::testing
