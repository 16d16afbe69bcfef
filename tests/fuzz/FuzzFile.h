#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

namespace om::fuzz {

// A file of the fuzzer's own, in a folder made once per process, holding one input at a time:
// the readers under test take a path, as the game's do.
inline std::string WriteInput(const std::string& name, const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        char pattern[] = "/tmp/onematch-fuzz-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::string(made ? made : "/tmp");
    }();
    const std::string path = dir + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size > 0)
            std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

}  // namespace om::fuzz
