#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace om::net {

// The code by which a room is found: kRoomCodeLength letters of kRoomCodeAlphabet.
class RoomCode {
  public:
    // The code as typed (lower case and surrounding spaces allowed) in its one spelling, or
    // nothing when it cannot be a code.
    static std::optional<std::string> Normalise(std::string_view typed);
    static bool IsLetter(char c);
};

}  // namespace om::net
