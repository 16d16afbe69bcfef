#pragma once

#include <functional>

#include "SurfaceImage.h"

namespace om::tools {

struct Rgb {
    float r, g, b;
};

// Paints an opaque colour wherever `inside` holds, over the cell (a transparent one of its own
// by default).
inline RgbaImage PaintOver(const std::function<bool(float, float)>& inside, Rgb colour,
                           RgbaImage cell) {
    for (int y = 0; y < cell.Height(); ++y) {
        for (int x = 0; x < cell.Width(); ++x) {
            if (inside(x + 0.5f, y + 0.5f)) {
                float* p = cell.At(x, y);
                p[0] = colour.r;
                p[1] = colour.g;
                p[2] = colour.b;
                p[3] = 1.0f;
            }
        }
    }
    return cell;
}

}  // namespace om::tools
