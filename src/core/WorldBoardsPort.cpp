/*
 * Turns a mode and level into a board's name, and a score into the text shown for that board,
 * whose name alone decides the unit.
 */
#include "core/WorldBoardsPort.h"

#include "platform/text/Tr.h"

namespace om {

std::string WorldBoardsPort::BoardOf(GameMode mode, GameLevel level) {
    if ((mode != GameMode::CLASSIC && mode != GameMode::COMBO) ||
        (level != GameLevel::NORMAL && level != GameLevel::HARD))
        return {};
    return std::string(mode == GameMode::CLASSIC ? "classic" : "combo") +
           (level == GameLevel::HARD ? "-hard" : "-normal");
}

}  // namespace om

namespace om {

std::string WorldBoardsPort::ScoreText(const std::string& board, int64_t score) {
    // A search, not a comparison, so that longer names such as "daily-classic-2026-11-02" count
    // too: 61234 then reads as 61.2 seconds.
    const bool bClassic = board.find("classic") != std::string::npos;
    if (bClassic)
        return Numbers().Fixed(static_cast<double>(score) / 1000.0, 1) + " s";
    return TrFormat("{0} COMBO", {Numbers().Integer(score)});
}

}  // namespace om
