#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/GameEnums.h"

namespace om {

class GameManager;

// How one game ended, as the board hands it to the result screen: what a replay of the
// game must come to again, and what its scores are made of.
struct GameOutcome {
    GameMode mode = GameMode::CLASSIC;
    GameLevel level = GameLevel::EASY;
    int32_t player1Cards = 0;
    int32_t player2Cards = 0;
    int32_t player1Combo = 0;
    int32_t player2Combo = 0;
    float playTime = 0;

    static GameOutcome Of(const GameManager& gm);
    // A Classic game counts as won, as the records count it, unless player one has fewer.
    bool Won() const { return player1Cards >= player2Cards; }

    // What the game puts on its world board: a won Classic game its play time in whole
    // milliseconds (less is better), a Combo game its cards taken; nothing for a lost Classic
    // game or another mode.
    std::optional<int64_t> BoardScore() const;

    // As a recording's note: "result MODE LEVEL P1 P2 COMBO1 COMBO2 TIME", the time as the
    // hexadecimal bits of its float so that it reads back exactly.
    std::string ToNote() const;
    static std::optional<GameOutcome> FromNote(const std::string& note);
    bool operator==(const GameOutcome&) const = default;
};

}  // namespace om
