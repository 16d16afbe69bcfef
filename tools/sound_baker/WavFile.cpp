/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and then puts it on
 * disk in one write. The header's sizes come from the sample count, so they are known before any
 * sample is encoded.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace om::tools {

namespace {

// WAV stores numbers low byte first; shifting gives that order on any machine.
void Put16(std::string* out, uint16_t v) {
    out->push_back(static_cast<char>(v & 0xFF));
    out->push_back(static_cast<char>(v >> 8));
}

void Put32(std::string* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

}  // namespace

bool WriteWav(const std::string& path, const std::vector<float>& samples, int rate,
              std::string* error) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    Put32(&bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(&bytes, 16);
    Put16(&bytes, 1);  // PCM
    Put16(&bytes, 1);  // mono
    Put32(&bytes, static_cast<uint32_t>(rate));
    Put32(&bytes, static_cast<uint32_t>(rate) * 2);
    Put16(&bytes, 2);
    Put16(&bytes, 16);
    bytes += "data";
    Put32(&bytes, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends within int16_t: 1 becomes 32767 and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(&bytes, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    // Write beside the target and rename, so an interrupted build never leaves half a file.
    const std::string temp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            *error = temp + ": write failed";
            return false;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        *error = path + ": rename failed";
        return false;
    }
    return true;
}

}  // namespace om::tools
