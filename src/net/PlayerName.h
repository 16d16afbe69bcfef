#pragma once

#include <string>
#include <string_view>

namespace om::net {

// A name as other players see it.
class PlayerName {
  public:
    // Valid UTF-8 of at most kMaxNameCodePoints characters, without control, format or
    // direction-changing characters, its spaces folded to one and trimmed; empty when
    // nothing showable is left.
    static std::string Clean(std::string_view raw);
};

}  // namespace om::net
