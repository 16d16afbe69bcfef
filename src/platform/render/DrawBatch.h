#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "platform/render/DrawList.h"

namespace om {

// An affine map from a plane in local units to screen pixels. Every camera and canvas
// transform of the game is affine on screen, so three points fix it.
struct PlaneMap {
    glm::vec2 origin{0.0f}, ex{1.0f, 0.0f}, ey{0.0f, 1.0f};
    glm::vec2 operator()(glm::vec2 p) const { return origin + ex * p.x + ey * p.y; }
};

template <class F>
PlaneMap MapFrom(F at) {
    glm::vec2 o = at(0.0f, 0.0f);
    return {o, at(1.0f, 0.0f) - o, at(0.0f, 1.0f) - o};
}

// A box in local units, y up.
struct Box {
    float x0, y0, x1, y1;
};
// Texture coordinates, v down: (u0, v0) is the top-left.
struct Uv {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Gathers triangles of one texture and clip, and puts each run into the frame's list as one
// call when the texture or the clip changes.
class DrawBatch {
  public:
    // With bSnap every corner lies on a pixel's centre (for a software rasteriser).
    DrawBatch(DrawList& l, bool snap) : list(l), bSnap(snap) {}
    // The texture of the quads that follow, width x height texels (nullptr and 0 x 0 for a
    // plain colour); hueStep tells turns of one hue-turned texture apart.
    void Use(void* texture, int width, int height, int hueStep = 0);
    // Calls after this one are cut to r.
    void Clip(const PixelRect& r);
    void Flush();
    // A quad as a grid of pieces x pieces quads, rows from the top; one piece gives the
    // same two triangles as ever.
    void Quad(const PlaneMap& m, Box b, Uv uv, DrawColor color);
    // A rounded box from the nine cells of the soft disc: its quarters make the corners, its
    // middle column and row the edges, its centre the inside.
    void RoundBox(const PlaneMap& m, Box b, float radius, DrawColor color);

  private:
    int PiecesFor(const PlaneMap& m, Box b, Uv uv) const;
    void Vertex(glm::vec2 p, float u, float v, DrawColor color);

    DrawList& list;
    // SDL's software rasteriser leaves one-pixel cracks between triangles whose shared edge
    // lies just past a whole pixel; on pixel centres it leaves none.
    bool bSnap;
    void* current = nullptr;
    int currentWidth = 0, currentHeight = 0;
    int currentHue = 0;
    PixelRect clip;
    std::vector<DrawVertex> vertices;
    std::vector<int> indices;
};

}  // namespace om
