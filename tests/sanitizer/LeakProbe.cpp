// A leak as the game's own code would make one: with the suppressions that every sanitizer run
// uses (lsan.supp), LeakSanitizer must still report it when the probe ends (the test reads
// the report).
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Kept apart, so that no register or stack slot of main still holds the block.
__attribute__((noinline)) void LoseABlock() {
    char* block = static_cast<char*>(std::malloc(1032));
    std::memset(block, 1, 1032);
    std::printf("leak probe: lost a block at %p\n", static_cast<void*>(block));
}

}  // namespace

int main() {
    const char* options = std::getenv("ASAN_OPTIONS");
    if (options && std::strstr(options, "detect_leaks=0")) {
        std::printf("leak probe: leak detection is off here\n");
        return 0;
    }
    LoseABlock();
    return 0;
}
