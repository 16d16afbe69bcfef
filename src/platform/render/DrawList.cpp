/*
 * Intersects pixel boxes, empties a frame's list for refilling and tells whether two lists hold
 * the same picture.
 */
#include "platform/render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace om {

// Padding would bring bytes of no set value into the comparison, and equal lists could then
// differ.
static_assert(sizeof(DrawVertex) == 5 * 4, "a vertex list is compared and handed on as bytes");

bool PixelRect::Intersect(const PixelRect& a, const PixelRect& b, PixelRect& out) {
    out = {};
    if (a.w <= 0 || a.h <= 0 || b.w <= 0 || b.h <= 0)
        return false;
    const int x0 = std::max(a.x, b.x), x1 = std::min(a.x + a.w, b.x + b.w);
    const int y0 = std::max(a.y, b.y), y1 = std::min(a.y + a.h, b.y + b.h);
    // Boxes spanning x 0 to 10 and 15 to 20 give w = 10 - 15 = -5; ones that merely touch give 0.
    out = {x0, y0, x1 - x0, y1 - y0};
    return out.w > 0 && out.h > 0;
}

void DrawList::Clear() {
    // The background colour and the clip keep their old values here.
    hasBackground = false;
    vertices.clear();
    indices.clear();
    calls.clear();
}

bool DrawList::Same(const DrawList& o) const {
    return hasBackground == o.hasBackground && background == o.background && clip == o.clip &&
           calls == o.calls && indices == o.indices && vertices.size() == o.vertices.size() &&
           std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(DrawVertex)) ==
               0;
}

}  // namespace om
