#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace om::net {

// The level a room is played at. The values are the game's own level numbers (EASY 0,
// NORMAL 1, HARD 2), so either side converts with a cast; on the wire it is the name.
enum class RoomLevel : int32_t { EASY = 0, NORMAL = 1, HARD = 2 };

std::string_view RoomLevelName(RoomLevel level);
std::optional<RoomLevel> ParseRoomLevel(std::string_view name);

}  // namespace om::net
