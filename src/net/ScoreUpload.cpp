/*
 * Packs a ticket and a recording into one binary message and takes it apart again, checking sizes
 * before any byte is read.
 */
#include "net/ScoreUpload.h"

#include <cstdint>

namespace om::net {

namespace {
constexpr std::string_view kMagic = "OMSCORE1";
constexpr size_t kHead = 8 + 4;
}  // namespace

std::string ScoreUpload::Encode() const {
    std::string out(kMagic);
    const uint32_t n = static_cast<uint32_t>(ticket.size());
    // Low byte first: a length of 300 (0x12C) goes out as 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>(n >> (8 * i)));
    return out + ticket + recording;
}

std::optional<ScoreUpload> ScoreUpload::Decode(std::string_view bytes, std::string* why) {
    auto fail = [&](const char* reason) -> std::optional<ScoreUpload> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    if (bytes.size() > kMaxBytes)
        return fail("too large");
    if (bytes.size() < kHead || bytes.substr(0, kMagic.size()) != kMagic)
        return fail("not a score");
    uint32_t n = 0;
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended over
    // the higher bits.
    for (int i = 0; i < 4; ++i)
        n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[8 + i])) << (8 * i);
    // The size check above keeps this subtraction from wrapping.
    if (n == 0 || n > kMaxTicketBytes || n > bytes.size() - kHead)
        return fail("no ticket");
    ScoreUpload upload;
    upload.ticket = std::string(bytes.substr(kHead, n));
    upload.recording = std::string(bytes.substr(kHead + n));
    return upload;
}

}  // namespace om::net
