/*
 * Hashes bytes that arrive in pieces of any size. Add folds each full 32-byte stripe into four
 * running lanes and holds back the shorter rest; Digest works on copies of the lanes, the total
 * length and that rest, so it can be called midway and more bytes added after. Where the pieces
 * are cut does not change the result.
 */
#include "platform/backend/sdl/Xxh64.h"

#include <cstring>

namespace om {

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

uint64_t Rotl(uint64_t x, int r) {
    // r must stay within 1 to 63: a shift by 64 is undefined.
    return (x << r) | (x >> (64 - r));
}

// The algorithm reads words in little-endian order, whatever the machine's.
uint64_t Read64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

uint64_t Read32(const unsigned char* p) {
    // Each byte is widened before its shift, so a high p[3] cannot reach an int's sign bit.
    return uint64_t{p[0]} | uint64_t{p[1]} << 8 | uint64_t{p[2]} << 16 | uint64_t{p[3]} << 24;
}

uint64_t Round(uint64_t acc, uint64_t input) {
    acc += input * kPrime2;
    return Rotl(acc, 31) * kPrime1;
}

uint64_t Merge(uint64_t h, uint64_t acc) {
    h ^= Round(0, acc);
    return h * kPrime1 + kPrime4;
}

}  // namespace

Xxh64::Xxh64(uint64_t digestSeed)
    : acc{digestSeed + kPrime1 + kPrime2, digestSeed + kPrime2, digestSeed, digestSeed - kPrime1},
      seed(digestSeed) {}

void Xxh64::Add(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    total += size;
    // A stripe begun by the last piece is filled first.
    if (held > 0) {
        // With 20 bytes held and 50 coming, 12 complete the stripe, the loop below takes 32 and 6
        // are held.
        const size_t take = size < 32 - held ? size : 32 - held;
        std::memcpy(stripe + held, p, take);
        held += take;
        p += take;
        size -= take;
        // Still short of a stripe: going on would let the last copy overwrite its start.
        if (held < 32)
            return;
        for (int i = 0; i < 4; ++i)
            acc[i] = Round(acc[i], Read64(stripe + 8 * i));
        held = 0;
    }
    for (; size >= 32; p += 32, size -= 32) {
        for (int i = 0; i < 4; ++i)
            acc[i] = Round(acc[i], Read64(p + 8 * i));
    }
    std::memcpy(stripe, p, size);
    held = size;
}

uint64_t Xxh64::Digest() const {
    uint64_t h;
    // The total decides, not held: after 64 bytes nothing is held, yet the lanes carry the data.
    if (total >= 32) {
        h = Rotl(acc[0], 1) + Rotl(acc[1], 7) + Rotl(acc[2], 12) + Rotl(acc[3], 18);
        for (uint64_t a : acc)
            h = Merge(h, a);
    } else {
        h = seed + kPrime5;
    }
    h += total;
    const unsigned char* p = stripe;
    size_t left = held;
    // A rest of 15 bytes goes in as one 8-byte word, one 4-byte word and three single bytes.
    for (; left >= 8; p += 8, left -= 8)
        h = Rotl(h ^ Round(0, Read64(p)), 27) * kPrime1 + kPrime4;
    if (left >= 4) {
        h = Rotl(h ^ (Read32(p) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
        left -= 4;
    }
    for (; left > 0; ++p, --left)
        h = Rotl(h ^ (*p * kPrime5), 11) * kPrime1;
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime3;
    h ^= h >> 32;
    return h;
}

std::string Xxh64::Hex(uint64_t digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right, so leading zeros stay: 31 gives fourteen zeros, then 1f.
    for (int i = 15; i >= 0; --i, digest >>= 4)
        out[static_cast<size_t>(i)] = kDigits[digest & 15];
    return out;
}

}  // namespace om
