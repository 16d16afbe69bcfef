#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace om::server::testing {

// A program the test starts (the server binary, redis-server), with its standard output
// readable line by line. It is killed if the test ends before it does.
class ChildProcess {
  public:
    explicit ChildProcess(const std::vector<std::string>& argv);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool IsStarted() const { return pid > 0; }
    // The first line of output holding `text`, or nothing within `wait`.
    std::optional<std::string> AwaitLine(const std::string& text, std::chrono::milliseconds wait);
    void Signal(int signal) const;
    // The exit status, or nothing when it has not ended within `wait` (-1: killed by a
    // signal).
    std::optional<int> Wait(std::chrono::milliseconds wait);

    // A loopback port that nothing listens on just now.
    static uint16_t FreePort();

  private:
    pid_t pid = -1;
    int output = -1;
    std::string pending;
    std::optional<int> status;
};

}  // namespace om::server::testing
