#include "core/WorldBoardsPort.h"

namespace om {

std::string WorldBoardsPort::BoardOf(GameMode mode, GameLevel level) {
    if ((mode != GameMode::CLASSIC && mode != GameMode::COMBO) ||
        (level != GameLevel::NORMAL && level != GameLevel::HARD))
        return {};
    return std::string(mode == GameMode::CLASSIC ? "classic" : "combo") +
           (level == GameLevel::HARD ? "-hard" : "-normal");
}

}  // namespace om
