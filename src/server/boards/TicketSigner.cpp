/*
 * Turns a ticket into signed text and back, and derives a board's daily seed from the same key.
 * Sign joins the fields with '|', encodes them and appends an HMAC over the prefix and the encoded
 * body. Verify checks that HMAC first and only then decodes, splits and parses, so a change to the
 * order of fields must be made in both. The key is the only state, and signing and verifying do
 * not change it.
 */
#include "server/boards/TicketSigner.h"

#include <array>
#include <charconv>
#include <vector>

#include "server/Sha256.h"

namespace om::server {

namespace {

constexpr std::string_view kPrefix = "t1.";
constexpr char kUrlDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Collects 8 bits per byte and gives out 6 per digit, without padding. The byte 65 (01000001)
// gives 010000, then the leftover 01 filled up to 010000: "QQ".
std::string ToBase64Url(std::string_view bytes) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kUrlDigits[(acc >> bits) & 63]);
        }
    }
    if (bits > 0)
        out.push_back(kUrlDigits[(acc << (6 - bits)) & 63]);
    return out;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : text) {
        int v = -1;
        if (c >= 'A' && c <= 'Z')
            v = c - 'A';
        else if (c >= 'a' && c <= 'z')
            v = c - 'a' + 26;
        else if (c >= '0' && c <= '9')
            v = c - '0' + 52;
        else if (c == '-')
            v = 62;
        else if (c == '_')
            v = 63;
        // One character outside the alphabet, '=' included, refuses the whole text.
        if (v < 0)
            return std::nullopt;
        acc = (acc << 6) | static_cast<uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<char>((acc >> bits) & 0xff));
        }
    }
    return out;
}

// Keeps empty parts: "a||b" gives three, and an empty text gives one. The parts are views into s,
// which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    // Runs one past the end so that the last part, which no separator follows, is pushed too.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The whole text must be the number: "12x" stops early and fails, and so does a value too large
// for T, or a minus sign when T is unsigned.
template <class T>
bool Number(std::string_view s, T& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && !s.empty();
}

// Goes through all the bytes instead of stopping at the first difference, so the time taken does
// not tell where they differ.
bool SameBytes(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

TicketSigner::TicketSigner(std::string signingKey) : key(std::move(signingKey)) {}

std::string TicketSigner::Hmac(std::string_view k, std::string_view message) {
    constexpr size_t kBlock = 64;
    std::string block(k);
    // Longer keys are replaced by their digest; shorter ones are filled with zeros to the block
    // size.
    if (block.size() > kBlock) {
        const auto d = Sha256::Digest(block);
        block.assign(reinterpret_cast<const char*>(d.data()), d.size());
    }
    block.resize(kBlock, '\0');
    std::string inner(kBlock, '\0'), outer(kBlock, '\0');
    for (size_t i = 0; i < kBlock; ++i) {
        inner[i] = static_cast<char>(block[i] ^ 0x36);
        outer[i] = static_cast<char>(block[i] ^ 0x5c);
    }
    const auto innerDigest = Sha256::Digest(inner + std::string(message));
    const auto d = Sha256::Digest(
        outer + std::string(reinterpret_cast<const char*>(innerDigest.data()), innerDigest.size()));
    return std::string(reinterpret_cast<const char*>(d.data()), d.size());
}

std::string TicketSigner::Sign(const Ticket& t) const {
    // Board, player and nonce must hold no '|': it would make more than six parts, and Verify
    // would refuse the ticket.
    const std::string fields = t.board + "|" + std::to_string(t.seed) + "|" +
                               std::to_string(t.issuedMs) + "|" + std::to_string(t.expiresMs) +
                               "|" + t.player + "|" + t.nonce;
    const std::string body = ToBase64Url(fields);
    return std::string(kPrefix) + body + "." + ToBase64Url(Hmac(key, std::string(kPrefix) + body));
}

std::optional<TicketSigner::Ticket> TicketSigner::Verify(std::string_view text) const {
    if (text.substr(0, kPrefix.size()) != kPrefix)
        return std::nullopt;
    // The digits include no dot, so the last one stands before the HMAC. In "t1.abc" it is the
    // prefix's own, at 2, and the text is refused.
    const size_t dot = text.rfind('.');
    if (dot == std::string_view::npos || dot < kPrefix.size())
        return std::nullopt;
    const std::string_view signedPart = text.substr(0, dot);
    const std::optional<std::string> mac = FromBase64Url(text.substr(dot + 1));
    if (!mac || !SameBytes(*mac, Hmac(key, signedPart)))
        return std::nullopt;
    const std::optional<std::string> fields = FromBase64Url(signedPart.substr(kPrefix.size()));
    if (!fields)
        return std::nullopt;
    const std::vector<std::string_view> parts = Split(*fields, '|');
    Ticket t;
    // The times are only parsed; whether the ticket has expired is for the caller to check.
    if (parts.size() != 6 || !Number(parts[1], t.seed) || !Number(parts[2], t.issuedMs) ||
        !Number(parts[3], t.expiresMs))
        return std::nullopt;
    t.board = std::string(parts[0]);
    t.player = std::string(parts[4]);
    t.nonce = std::string(parts[5]);
    return t;
}

uint64_t TicketSigner::DailySeed(const std::string& board) const {
    // The "daily|" start keeps these messages apart from tickets, which start with "t1.".
    const std::string mac = Hmac(key, "daily|" + board);
    uint64_t seed = 0;
    // The first 8 bytes, highest first, so machines with the same key get the same seed whatever
    // their byte order.
    for (int i = 0; i < 8; ++i)
        seed = (seed << 8) | static_cast<unsigned char>(mac[static_cast<size_t>(i)]);
    return seed;
}

}  // namespace om::server
