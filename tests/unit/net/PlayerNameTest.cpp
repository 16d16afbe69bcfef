/*
 * Runs a table of raw names through PlayerName::Clean and compares each result with the exact
 * bytes it must give.
 */
#include "net/PlayerName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om::net {
namespace {

TEST(PlayerNameTest, CleansWhatOthersWouldSee) {
    struct Case {
        const char* what;
        std::string raw;
        std::string clean;
    };
    // Names are UTF-8 and the limit is 16 characters, not bytes: 18 two-byte letters come back as
    // 16, which is 32 bytes. Trimming must also follow the cut, since the 16th character of
    // "abcdefghijklmno pq" is the space, leaving 15. Some literals are split because a hex escape
    // takes every hex digit after it, so a "b" straight after \xAF would join the escape.
    const std::vector<Case> cases = {
        {"plain", "Ann", "Ann"},
        {"trimmed and folded", "  Ann   Lee  ", "Ann Lee"},
        {"controls removed", "A\x01n\x1B[31mn\x7F\n", "An[31mn"},
        {"C1 control removed", "A\xC2\x85n", "An"},
        {"direction override removed", "Ann\xE2\x80\xAEgnp.exe", "Anngnp.exe"},
        {"zero width removed", "A\xE2\x80\x8Bnn", "Ann"},
        {"non-Latin kept", "\xEC\x9D\xB4\xEB\xA6\x84", "\xEC\x9D\xB4\xEB\xA6\x84"},
        {"emoji kept", "\xF0\x9F\x90\xB1 cat", "\xF0\x9F\x90\xB1 cat"},
        {"cut at 16 characters", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop"},
        {"lone lead bytes are no characters", std::string(20, '\xC3'), ""},
        {"cut counts characters, not bytes",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9",
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
         "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"},
        {"no trailing space at the cut", "abcdefghijklmno pq", "abcdefghijklmno"},
        {"overlong slash dropped",
         "a\xC0\xAF"
         "b",
         "ab"},
        {"surrogate dropped",
         "a\xED\xA0\x80"
         "b",
         "ab"},
        {"truncated sequence dropped", "ab\xE2\x82", "ab"},
        {"nothing showable", "\x01\x02 \t", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayerName::Clean(c.raw), c.clean) << c.what;
}

}  // namespace
}  // namespace om::net
