#pragma once

#include <cstddef>
#include <string>

namespace om {

// A piece of outside input (a command line, an argument) as a one-line answer shows it: its
// first `most` bytes, with control bytes written out ("\0", "\x1b"), and "..." when it is
// longer.
std::string Printable(const std::string& s, size_t most);

}  // namespace om
