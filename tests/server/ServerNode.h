#pragma once

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace om::server::testing {

using namespace std::chrono_literals;

// onematch-server as it is run: the built binary, with the port it picked read from its
// first line.
class Node {
  public:
    explicit Node(std::vector<std::string> args) {
        args.insert(args.begin(), {ONEMATCH_SERVER_BINARY, "--port", "0"});
        process = std::make_unique<ChildProcess>(args);
        const std::optional<std::string> line = process->AwaitLine("listening on", 10s);
        EXPECT_TRUE(line) << "the server did not start";
        if (line) {
            const size_t at = line->find(" port ");
            port = static_cast<uint16_t>(std::stoi(line->substr(at + 6)));
        }
    }
    // SIGTERM, then the exit status.
    std::optional<int> Stop() {
        process->Signal(SIGTERM);
        return process->Wait(10s);
    }
    uint16_t port = 0;
    std::unique_ptr<ChildProcess> process;
};

}  // namespace om::server::testing
