/*
 * Converts levels to wire names and back; parsing compares against the naming switch itself, so
 * the two directions cannot disagree.
 */
#include "net/RoomLevel.h"

namespace om::net {

std::string_view RoomLevelName(RoomLevel level) {
    switch (level) {
        case RoomLevel::EASY:
            return "EASY";
        case RoomLevel::NORMAL:
            return "NORMAL";
        case RoomLevel::HARD:
            return "HARD";
    }
    return "EASY";
}

std::optional<RoomLevel> ParseRoomLevel(std::string_view name) {
    for (RoomLevel level : {RoomLevel::EASY, RoomLevel::NORMAL, RoomLevel::HARD}) {
        if (RoomLevelName(level) == name)
            return level;
    }
    // Matching is exact: "easy" gives nothing.
    return std::nullopt;
}

}  // namespace om::net
