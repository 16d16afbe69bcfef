#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om {

// Writes the bytes to path whole or not at all: into a file beside it, then renamed over it,
// so that a failed write (a full disk, a missing folder) leaves neither a part of the file
// nor a changed old one. False and a one-line reason on failure.
bool WriteWholeFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* why);

// Reads a whole regular file of at most maxBytes. False and a one-line reason when it is
// missing, not a regular file, larger, or cannot be read.
bool ReadWholeFile(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string* why);

}  // namespace om
