#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace om {

// XXH64, the 64-bit xxHash of Yann Collet, fed in pieces: the digest an asset folder's
// digests.txt gives for each file, as Debian's xxhsum (package xxhash) prints it. It finds
// damage, not tampering: a file that a designer replaces needs its line written again.
class Xxh64 {
  public:
    explicit Xxh64(uint64_t seed = 0);
    void Add(const void* data, size_t size);
    uint64_t Digest() const;
    // 16 lower-case hex digits, as xxhsum writes them.
    static std::string Hex(uint64_t digest);

  private:
    uint64_t acc[4];
    uint64_t seed;
    uint64_t total = 0;
    unsigned char stripe[32];
    size_t held = 0;  // bytes of stripe in use
};

}  // namespace om
