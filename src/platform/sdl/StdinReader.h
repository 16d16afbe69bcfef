#pragma once

#include <string>
#include <vector>

namespace om {

// Reads standard input without blocking and hands out complete lines.
class StdinReader {
  public:
    explicit StdinReader(int descriptor = 0) : fd(descriptor) {}
    // Appends every line that has arrived completely since the last call; at the end of the
    // input, a last line without its newline too.
    void Poll(std::vector<std::string>& lines);
    bool AtEnd() const { return atEnd; }

  private:
    int fd;
    std::string pending;
    bool atEnd = false;
};

}  // namespace om
