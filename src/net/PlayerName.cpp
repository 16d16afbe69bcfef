#include "net/PlayerName.h"

#include <cstdint>

#include "net/Protocol.h"

namespace om::net {

namespace {

// The next code point of valid UTF-8 at `at`, advancing `at`; -1 for a byte that begins no
// valid sequence (overlong forms, surrogates and values above U+10FFFF included), which is
// then skipped on its own.
int32_t NextCodePoint(std::string_view text, size_t& at) {
    const auto byte = [&text](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    int length = 0;
    int32_t cp = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++at;
        return -1;
    }
    if (at + static_cast<size_t>(length) > text.size()) {
        ++at;
        return -1;
    }
    for (int i = 1; i < length; ++i) {
        const uint8_t next = byte(at + static_cast<size_t>(i));
        if ((next & 0xC0) != 0x80) {
            ++at;
            return -1;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
        ++at;
        return -1;
    }
    at += static_cast<size_t>(length);
    return cp;
}

bool IsHidden(int32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) ||  // C0, DEL, C1
           cp == 0xAD ||                               // soft hyphen
           (cp >= 0x200B && cp <= 0x200F) ||           // zero widths, direction marks
           (cp >= 0x2028 && cp <= 0x202E) ||           // separators, embeddings, overrides
           (cp >= 0x2060 && cp <= 0x206F) ||           // joiners, isolates
           cp == 0xFEFF || (cp >= 0xFFF9 && cp <= 0xFFFB);
}

bool IsSpace(int32_t cp) {
    return cp == ' ' || cp == 0xA0 || cp == 0x3000 || (cp >= 0x2000 && cp <= 0x200A);
}

}  // namespace

std::string PlayerName::Clean(std::string_view raw) {
    std::string out;
    int count = 0;
    bool pendingSpace = false;
    size_t at = 0;
    while (at < raw.size() && count < kMaxNameCodePoints) {
        const size_t begin = at;
        const int32_t cp = NextCodePoint(raw, at);
        if (cp < 0 || IsHidden(cp))
            continue;
        if (IsSpace(cp)) {
            pendingSpace = !out.empty();
            continue;
        }
        if (pendingSpace) {
            if (count + 1 >= kMaxNameCodePoints)
                break;
            out.push_back(' ');
            ++count;
            pendingSpace = false;
        }
        out.append(raw.substr(begin, at - begin));
        ++count;
    }
    return out;
}

}  // namespace om::net
