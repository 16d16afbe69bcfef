/*
 * Checks which characters the room code alphabet leaves out, and how RoomCode::Normalise turns
 * typed text into a code or nullopt.
 */
#include "net/RoomCode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/Protocol.h"

namespace om::net {
namespace {

TEST(RoomCodeTest, AlphabetHasNoLookAlikes) {
    for (char c : std::string("BILOSZ0123456789"))
        EXPECT_EQ(std::strchr(kRoomCodeAlphabet, c), nullptr) << c;
    EXPECT_GE(kRoomCodeLength, 4);
}

TEST(RoomCodeTest, NormalisesWhatAPlayerTypes) {
    struct Case {
        const char* typed;
        std::optional<std::string> code;
    };
    // Only outer blanks are forgiven. The accented letter takes two bytes, so that entry is five
    // bytes long and a byte count alone would let it through.
    const std::vector<Case> cases = {
        {"ACDEF", "ACDEF"},
        {"acdef", "ACDEF"},
        {"  qrTuv\t", "QRTUV"},
        {"ACDE", std::nullopt},
        {"ACDEFG", std::nullopt},
        {"ACD0F", std::nullopt},
        {"ACDIF", std::nullopt},
        {"AC EF", std::nullopt},
        {"", std::nullopt},
        {"AC\xC3\xA9"
         "F",
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoomCode::Normalise(c.typed), c.code) << c.typed;
}

}  // namespace
}  // namespace om::net
