#pragma once

#include <string>
#include <vector>

#include "platform/automation/Automation.h"

namespace om {

// Reads standard input and hands out complete lines. A line longer than longestLine bytes is
// handed out as its first longestLine + 1 bytes, and the rest of it is read and dropped, so
// that a line without end never fills the memory.
class StdinReader {
  public:
    explicit StdinReader(int descriptor = 0, size_t longestLine = Automation::kLongestLine)
        : fd(descriptor), longest(longestLine) {}
    // Appends every line that has arrived completely since the last call; at the end of the
    // input, a last line without its newline too. Without bWait it never blocks; with it,
    // it sleeps in the kernel until at least one line has come or the input has ended.
    void Poll(std::vector<std::string>& lines, bool bWait = false);
    bool AtEnd() const { return atEnd; }
    // Something waits to be read (or the input ended), without reading it.
    bool Ready() const;

  private:
    // Reads what there is; with a negative timeout, waits for something first. True when
    // it read bytes.
    bool ReadSome(int timeoutMillis);
    void TakeLines(std::vector<std::string>& lines);
    int fd;
    size_t longest;
    std::string pending;
    size_t scanned = 0;  // the front of pending known to hold no newline
    bool atEnd = false;
    bool bSkipping = false;  // the rest of an over-long line, up to its newline, is dropped
};

}  // namespace om
