/*
 * Draws random bytes from the kernel and shapes them into numbers, text and ids. Every draw goes
 * through Fill, which returns only with the whole buffer written or ends the process, so callers
 * have no failure to handle. No state is kept between calls.
 */
#include "server/SecureRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace om::server {

void SecureRandom::Fill(void* out, size_t size) {
    auto* bytes = static_cast<uint8_t*>(out);
    size_t done = 0;
    while (done < size) {
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from what is already done.
        const ssize_t got = getrandom(bytes + done, size - done, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // Without the kernel's randomness no secret could be trusted: stop at once.
            std::fprintf(stderr, "onematch-server: getrandom failed (errno %d)\n", errno);
            std::abort();
        }
        done += static_cast<size_t>(got);
    }
}

uint64_t SecureRandom::Next64() {
    uint64_t value = 0;
    Fill(&value, sizeof value);
    return value;
}

std::string SecureRandom::Text(const std::string& alphabet, size_t length) {
    // With 10 characters the limit is 250 and bytes 250 to 255 are dropped; with 32 it is 256 and
    // none are. More than 256 characters would make the limit 0 and the loop endless.
    const size_t n = alphabet.size();
    // Bytes at or above the largest multiple of n would favour the first letters.
    const size_t limit = 256 - 256 % n;
    std::string out;
    while (out.size() < length) {
        uint8_t bytes[32];
        Fill(bytes, sizeof bytes);
        for (uint8_t b : bytes) {
            if (b < limit && out.size() < length)
                out.push_back(alphabet[b % n]);
        }
    }
    return out;
}

std::string SecureRandom::Secret() {
    static const std::string kBase64Url =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // The 33rd byte stays zero, so the 32 random ones split into whole groups of three.
    uint8_t bytes[33] = {};
    Fill(bytes, 32);
    std::string out;
    for (size_t i = 0; i < 33; i += 3) {
        const uint32_t v =
            (uint32_t{bytes[i]} << 16) | (uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        for (int k = 3; k >= 0; --k)
            out.push_back(kBase64Url[(v >> (6 * k)) & 63]);
    }
    // The loop made 44 characters; the last encodes only padding bits.
    out.resize(43);  // 256 bits
    return out;
}

std::string SecureRandom::PlayerId() {
    return Text("abcdefghijklmnopqrstuvwxyz234567", 20);
}

}  // namespace om::server
