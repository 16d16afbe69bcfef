#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om::tools {

// The code points of UTF-8 text; a truncated sequence yields what its bytes hold.
std::vector<std::uint32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::uint32_t cp, std::string* out);

// Joiners, variation selectors and the keycap mark shape a sequence but have no picture.
bool IsEmojiModifier(std::uint32_t cp);

}  // namespace om::tools
