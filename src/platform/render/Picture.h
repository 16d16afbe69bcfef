#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

// Pixels in memory: 0xAABBGGRR per pixel (R in the lowest byte, as the bytes R, G, B, A lie
// in memory on a little-endian machine), row by row, straight alpha.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;

    Picture() = default;
    Picture(int w, int h, uint32_t fill = 0)
        : width(w), height(h), rgba(static_cast<size_t>(w) * static_cast<size_t>(h), fill) {}
    bool Empty() const { return width <= 0 || height <= 0; }
    uint32_t& At(int x, int y) { return rgba[static_cast<size_t>(y) * width + x]; }
    uint32_t At(int x, int y) const { return rgba[static_cast<size_t>(y) * width + x]; }
};

}  // namespace om
