#pragma once

#include <string>
#include <vector>

namespace om::tools {

// Writes 16-bit mono PCM at `rate`; samples are clipped to [-1, 1].
bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate,
              std::string* error);

}  // namespace om::tools
