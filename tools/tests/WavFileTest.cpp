/*
 * Writes five samples to a temporary WAV file, reads it back as raw bytes and checks the header
 * fields and sample values at their fixed offsets.
 */
#include "WavFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace om::tools {
namespace {

// Going through uint8_t stops bytes such as the AC in 44100 (44 AC 00 00) from sign-extending. The
// top byte is widened to unsigned before its shift, which could overflow an int.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

int16_t Le16(const std::string& b, size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(WavFile, WritesA16BitMonoPcmFile) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("onematch-tooltest-" + std::to_string(getpid()) + ".wav"))
                                 .string();
    std::string error;
    ASSERT_TRUE(WriteWav(path, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f}, 44100, &error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    // Stops the test on a wrong size, so the reads below stay within the string.
    ASSERT_EQ(b.size(), 44u + 10u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    // Counts what follows the first 8 bytes: 54 - 8 = 46.
    EXPECT_EQ(Le32(b, 4), 36u + 10u);
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(Le32(b, 16), 16u);
    EXPECT_EQ(Le16(b, 20), 1);  // PCM
    EXPECT_EQ(Le16(b, 22), 1);  // mono
    EXPECT_EQ(Le32(b, 24), 44100u);
    EXPECT_EQ(Le32(b, 28), 88200u);  // bytes a second
    EXPECT_EQ(Le16(b, 32), 2);       // bytes a frame
    EXPECT_EQ(Le16(b, 34), 16);
    EXPECT_EQ(b.substr(36, 4), "data");
    EXPECT_EQ(Le32(b, 40), 10u);
    EXPECT_EQ(Le16(b, 44), 0);
    EXPECT_EQ(Le16(b, 46), 32767);
    EXPECT_EQ(Le16(b, 48), -32767);
    // 0.5 × 32767 = 16383.5, rounded up.
    EXPECT_EQ(Le16(b, 50), 16384);
    EXPECT_EQ(Le16(b, 52), 32767) << "samples past full scale are clipped";
}

}  // namespace
}  // namespace om::tools
