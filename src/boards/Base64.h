#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace om {

// Standard base64 with padding, for keeping bytes in the store's text values.
std::string EncodeBase64(std::string_view bytes);
// Nothing for text that is not base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace om
