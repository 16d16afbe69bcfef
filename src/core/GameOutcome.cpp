/*
 * Takes the counts of a finished game from the game manager, works out the score they are worth,
 * and turns them into one line of text and back. FromNote reads the fields in the order ToNote
 * writes them, so both must change together.
 */
#include "core/GameOutcome.h"

#include <cstring>
#include <sstream>

#include "core/GameManager.h"

namespace om {

GameOutcome GameOutcome::Of(const GameManager& gm) {
    GameOutcome o;
    o.mode = gm.gameMode;
    o.level = gm.gameLevel;
    o.player1Cards = gm.player1CardCnt;
    o.player2Cards = gm.player2CardCnt;
    o.player1Combo = gm.player1Combo;
    o.player2Combo = gm.player2Combo;
    o.playTime = gm.playTime;
    return o;
}

std::optional<int64_t> GameOutcome::BoardScore() const {
    // The cast cuts off part milliseconds: 12.5 seconds give 12500. A draw counts as won here, and
    // a negative time gives no score.
    if (mode == GameMode::CLASSIC && Won() && playTime >= 0)
        return static_cast<int64_t>(static_cast<double>(playTime) * 1000.0);
    if (mode == GameMode::COMBO)
        return player1Combo;
    return std::nullopt;
}

std::string GameOutcome::ToNote() const {
    uint32_t bits = 0;
    // The float's bits are copied, not its value: 1.5 is written as 3fc00000.
    std::memcpy(&bits, &playTime, sizeof bits);
    std::ostringstream s;
    s << "result " << static_cast<int>(mode) << ' ' << static_cast<int>(level) << ' '
      << player1Cards << ' ' << player2Cards << ' ' << player1Combo << ' ' << player2Combo << ' '
      << std::hex << bits;
    return s.str();
}

std::optional<GameOutcome> GameOutcome::FromNote(const std::string& note) {
    std::istringstream s(note);
    std::string word;
    int mode = -1, level = -1;
    GameOutcome o;
    uint32_t bits = 0;
    if (!(s >> word) || word != "result")
        return std::nullopt;
    if (!(s >> mode >> level >> o.player1Cards >> o.player2Cards >> o.player1Combo >>
          o.player2Combo >> std::hex >> bits))
        return std::nullopt;
    // Checked before the casts below, so no value outside the enumerations gets through. ONLINE is
    // refused too, and only white space may follow the time.
    if (mode < 0 || mode > static_cast<int>(GameMode::MULTI) || level < 0 ||
        level > static_cast<int>(GameLevel::TUTORIAL) || !(s >> std::ws).eof())
        return std::nullopt;
    o.mode = static_cast<GameMode>(mode);
    o.level = static_cast<GameLevel>(level);
    std::memcpy(&o.playTime, &bits, sizeof bits);
    return o;
}

}  // namespace om
