#pragma once

#include <string>

#include "platform/render/Color.h"

namespace om {

// A picture: a region of a texture (a file of the asset folder, or "gen:NAME").
struct Sprite {
    std::string texture;
    Rect source;                // pixels of the texture
    float pixelsPerUnit = 100;  // world size = source size / pixelsPerUnit

    bool Empty() const { return texture.empty(); }
    bool operator==(const Sprite& o) const {
        return texture == o.texture && source.x == o.source.x && source.y == o.source.y &&
               source.w == o.source.w && source.h == o.source.h && pixelsPerUnit == o.pixelsPerUnit;
    }
};

}  // namespace om
