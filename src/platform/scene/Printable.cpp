/*
 * Copies at most the given count of input bytes and escapes control bytes, so the result can be
 * longer than that count; bytes from 0x80 up pass unchanged.
 */
#include "platform/scene/Printable.h"

namespace om {

std::string Printable(const std::string& s, size_t most) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < s.size() && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == 0) {
            out += "\\0";
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return s.size() > most ? out + "..." : out;
}

}  // namespace om
