#include "platform/render/DrawBatch.h"

#include <algorithm>
#include <cmath>

namespace om {

void DrawBatch::Use(void* texture, int width, int height, int hueStep) {
    if (texture != current || hueStep != currentHue)
        Flush();
    current = texture;
    currentWidth = width;
    currentHeight = height;
    currentHue = hueStep;
}

void DrawBatch::Clip(const PixelRect& r) {
    if (!(r == clip))
        Flush();
    clip = r;
}

void DrawBatch::Flush() {
    if (!indices.empty()) {
        list.calls.push_back({current, currentHue, list.vertices.size(), vertices.size(),
                              list.indices.size(), indices.size(), clip});
        list.vertices.insert(list.vertices.end(), vertices.begin(), vertices.end());
        list.indices.insert(list.indices.end(), indices.begin(), indices.end());
    }
    vertices.clear();
    indices.clear();
}

void DrawBatch::Quad(const PlaneMap& m, Box b, Uv uv, DrawColor color) {
    int pieces = PiecesFor(m, b, uv);
    int base = static_cast<int>(vertices.size());
    for (int row = 0; row <= pieces; ++row) {
        float t = static_cast<float>(row) / pieces;
        for (int col = 0; col <= pieces; ++col) {
            float s = static_cast<float>(col) / pieces;
            Vertex(m({b.x0 + (b.x1 - b.x0) * s, b.y1 + (b.y0 - b.y1) * t}),
                   uv.u0 + (uv.u1 - uv.u0) * s, uv.v0 + (uv.v1 - uv.v0) * t, color);
        }
    }
    const int stride = pieces + 1;
    for (int row = 0; row < pieces; ++row) {
        for (int col = 0; col < pieces; ++col) {
            int tl = base + row * stride + col;
            for (int i : {tl, tl + 1, tl + stride + 1, tl, tl + stride + 1, tl + stride})
                indices.push_back(i);
        }
    }
}

void DrawBatch::RoundBox(const PlaneMap& m, Box b, float radius, DrawColor color) {
    float r = std::min({radius, (b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2});
    r = std::max(r, 0.0f);
    const float xs[4] = {b.x0, b.x0 + r, b.x1 - r, b.x1};
    const float ys[4] = {b.y1, b.y1 - r, b.y0 + r, b.y0};
    const float ts[4] = {0.0f, 0.5f, 0.5f, 1.0f};
    int base = static_cast<int>(vertices.size());
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col)
            Vertex(m({xs[col], ys[row]}), ts[col], ts[row], color);
    }
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            int tl = base + row * 4 + col;
            for (int i : {tl, tl + 1, tl + 5, tl, tl + 5, tl + 4})
                indices.push_back(i);
        }
    }
}

// SDL's software rasteriser works out texture coordinates in 32 bits: twice a triangle's
// area, in half pixels, times the largest texel coordinate of its corners must stay below
// 2^31, or it draws noise or crashes (the title logo breaks from a 1296x2304 screen on, an
// icon on a 12000x12000 one). A large textured quad is cut into pieces that keep under half
// of that; the map is affine, so they fit exactly.
int DrawBatch::PiecesFor(const PlaneMap& m, Box b, Uv uv) const {
    if (!current || currentWidth <= 0 || currentHeight <= 0)
        return 1;
    const glm::vec2 c[4] = {m({b.x0, b.y1}), m({b.x1, b.y1}), m({b.x1, b.y0}), m({b.x0, b.y0})};
    glm::vec2 lo = c[0], hi = c[0];
    for (const glm::vec2& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    double texel = std::max(std::max(std::abs(uv.u0), std::abs(uv.u1)) * currentWidth,
                            std::max(std::abs(uv.v0), std::abs(uv.v1)) * currentHeight);
    double load = 4.0 * (hi.x - lo.x) * (hi.y - lo.y) * texel;
    constexpr double kSafeLoad = 1 << 30;
    constexpr int kMostPieces = 64;
    if (!(load > kSafeLoad))
        return 1;
    return std::min(kMostPieces, static_cast<int>(std::ceil(std::sqrt(load / kSafeLoad))));
}

void DrawBatch::Vertex(glm::vec2 p, float u, float v, DrawColor color) {
    if (bSnap)
        p = glm::floor(p) + 0.5f;
    vertices.push_back(DrawVertex{p.x, p.y, color, u, v});
}

}  // namespace om
