#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

// A colour of a vertex, 8 bits a channel.
struct DrawColor {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const DrawColor&) const = default;
};

// A corner of a triangle in screen pixels, its colour and its texture coordinates. The
// fields lie as a backend's vertex usually does, so a list is handed over as it is.
struct DrawVertex {
    float x, y;
    DrawColor color;
    float u, v;
};

// A box of whole pixels, y down.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const PixelRect&) const = default;
    // The part of both; false (and an empty box) when they do not overlap.
    static bool Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out);
};

// Everything one frame draws, batched into calls of one texture and clip each, kept so that
// the next frame can tell whether it draws the same picture. Textures are the backend's own,
// opaque here.
struct DrawList {
    struct Call {
        void* texture;  // nullptr: plain colour
        int hueStep;    // the hue-turned texture is one texture whatever its turn
        size_t firstVertex, vertexCount, firstIndex, indexCount;
        PixelRect clip;  // a masked box narrows the frame's clip
        bool operator==(const Call&) const = default;
    };
    bool hasBackground = false;
    DrawColor background;
    PixelRect clip;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
    std::vector<Call> calls;

    void Clear();
    // Draws the same picture as o, vertex for vertex.
    bool Same(const DrawList& o) const;
};

}  // namespace om
