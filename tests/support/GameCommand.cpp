/*
 * Runs the game's command line inside the test process with both output streams captured, and
 * other programs through the shell.
 */
#include "GameCommand.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "app/App.h"

namespace om {

GameCommand GameCommand::Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"onematch", "--assets", ONEMATCH_TEST_ASSETS});
    // These pointers lead into the strings of args, so args must not change until RunApp returns.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    GameCommand run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.status = RunApp(static_cast<int>(argv.size()), argv.data());
    run.err = ::testing::internal::GetCapturedStderr();
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

// The text is also empty when the shell could not be started, and the command's exit status is not
// reported.
std::string GameCommand::Output(const std::string& command) {
    std::string text;
    if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0)
            text.append(buffer, n);
        pclose(p);
    }
    return text;
}

// A final newline adds no empty line: "a\nb\n" gives a and b.
std::vector<std::string> GameCommand::Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

}  // namespace om
