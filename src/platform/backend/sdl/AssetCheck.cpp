#include "platform/backend/sdl/AssetCheck.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/backend/sdl/AssetDigests.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/WavLayout.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"

namespace om {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// A PNG is checked without decoding it (the icon atlases take long to decode, and most are
// not drawn before the player picks their theme): the signature, a header chunk with a size
// that is neither empty nor absurd, and the end chunk last, which a cut-off file lacks.
std::string CheckPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return "too short for a PNG file";
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(kSignature, kSignature + 8, head))
        return "not a PNG file";
    if (BigEndian(head + 8) != 13 || std::string(head + 12, head + 16) != "IHDR")
        return "no PNG header";
    const uint32_t width = BigEndian(head + 16), height = BigEndian(head + 20);
    constexpr uint32_t kLargest = kLargestPicture;
    if (width == 0 || height == 0 || width > kLargest || height > kLargest) {
        return "bad picture size " + std::to_string(width) + "x" + std::to_string(height);
    }
    unsigned char tail[12] = {};
    in.seekg(-static_cast<std::streamoff>(sizeof tail), std::ios::end);
    if (!in.read(reinterpret_cast<char*>(tail), sizeof tail) ||
        std::string(tail + 4, tail + 8) != "IEND")
        return "cut off (no PNG end chunk)";
    return {};
}

// An Ogg Vorbis clip by its first page, without decoding: the capture pattern, and the
// Vorbis identification header that opens the stream.
std::string CheckOgg(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char head[35] = {};
    if (!in.read(head, sizeof head) || std::string(head, head + 4) != "OggS")
        return "not an Ogg file";
    if (std::string(head + 28, head + 35) != std::string("\x01vorbis", 7))
        return "not Ogg Vorbis";
    return {};
}

// A WAV clip by its chunks, without reading its samples (the two music loops are most of the
// asset folder's bytes).
std::string CheckWav(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return SDL_GetError();
    WavLayout layout;
    std::string why = ReadWavLayout(file, &layout);
    SDL_RWclose(file);
    return why;
}

// A font by its table directory, without opening it (the font engine's first open is much of
// a browser's start): a TrueType or OpenType signature, the tables a face needs, and every
// table within the file, which a cut-off file's last ones are not.
std::string CheckFont(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[12] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return "too short for a font file";
    const uint32_t version = BigEndian(head);
    if (version != 0x00010000u && version != 0x74727565u /* true */ &&
        version != 0x4F54544Fu /* OTTO */)
        return "not a TrueType or OpenType font";
    const uint32_t tables = (uint32_t{head[4]} << 8) | head[5];
    if (tables == 0 || tables > 256)
        return "bad font table count " + std::to_string(tables);
    in.seekg(0, std::ios::end);
    const auto size = static_cast<uint64_t>(in.tellg());
    in.seekg(sizeof head);
    std::vector<std::string> tags;
    for (uint32_t i = 0; i < tables; ++i) {
        unsigned char entry[16] = {};
        if (!in.read(reinterpret_cast<char*>(entry), sizeof entry))
            return "cut off (in the font's table directory)";
        const std::string tag(entry, entry + 4);
        const uint64_t offset = BigEndian(entry + 8), length = BigEndian(entry + 12);
        if (offset + length > size)
            return "cut off (font table " + tag + " ends past the file)";
        tags.push_back(tag);
    }
    auto has = [&](const char* tag) {
        return std::find(tags.begin(), tags.end(), tag) != tags.end();
    };
    for (const char* tag : {"cmap", "head", "hhea", "hmtx", "maxp"}) {
        if (!has(tag))
            return std::string("no font table ") + tag;
    }
    if (!(has("glyf") && has("loca")) && !has("CFF ") && !has("CFF2"))
        return "no glyph outlines in the font";
    return {};
}

}  // namespace

std::string CheckAssetFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return "no such file";
    if (!std::filesystem::is_regular_file(path, ec))
        return "not a file";
    if (EndsWith(path, ".png")) {
        return CheckPng(path);
    } else if (EndsWith(path, ".ogg")) {
        return CheckOgg(path);
    } else if (EndsWith(path, ".wav")) {
        return CheckWav(path);
    } else if (EndsWith(path, ".ttf")) {
        return CheckFont(path);
    }
    return {};
}

bool VerifyAssets(const Assets& assets, const std::vector<std::string>& files, std::string* error) {
    bool bListed = false;
    const std::string unusable = AssetDigests::Load(assets, &bListed);
    if (!unusable.empty()) {
        if (error)
            *error = std::string("cannot load asset ") + AssetDigests::kFileName + ": " + unusable;
        return false;
    }
    if (!bListed) {
        Notice(std::string("no ") + AssetDigests::kFileName + " in " + assets.Path("") +
               ": its files are checked by their structure only");
    }
    for (const std::string& file : files) {
        const std::string source = ClipSource(assets, file);
        std::string why = CheckAssetFile(assets.Path(source));
        if (!why.empty()) {
            if (why.back() == '\n')
                why.pop_back();
            if (error)
                *error = "cannot load asset " + source + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace om
