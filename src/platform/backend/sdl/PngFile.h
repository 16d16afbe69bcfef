#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace om {

// The pixels of a picture file, for checking rendered frames.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;  // 0xAABBGGRR per pixel, row by row

    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

// The largest picture a side that is read (the atlases are 2048 px): a larger header is damage
// or a mistake, and decoding it would ask for gigabytes.
constexpr int kLargestPicture = 4096;

// Reads a PNG, up to the largest frame a window can have. False and a reason when it cannot.
bool LoadPng(const std::string& path, PixelImage& image, std::string* error);
// Reads a PNG file as a fresh RGBA surface (SDL's ABGR8888), or nullptr with the reason in
// SDL_GetError; a picture over largestSide pixels a side is refused before it is decoded.
SDL_Surface* LoadRgba(const std::string& path, int largestSide = kLargestPicture);
// Writes the pixels as a PNG file.
bool SavePng(const PixelImage& image, const std::string& path, std::string* error);
// Writes a surface as a PNG file. The file is whole or, when any write or the close fails,
// an error: a regular file left partly written is removed.
bool WritePng(SDL_Surface* surface, const std::string& path, std::string* error);

}  // namespace om
