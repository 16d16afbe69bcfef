// The command line's parser: any bytes, cut into arguments at NUL bytes, as the system hands
// them over. A bad one is a one-line error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args;
    std::string arg;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    if (!arg.empty())
        args.push_back(arg);
    om::AppOptions options;
    std::string error;
    if (!om::ParseCommandLine(args, options, &error) &&
        (error.empty() || error.find('\n') != std::string::npos))
        __builtin_trap();  // a refusal is one line that says why
    return 0;
}
