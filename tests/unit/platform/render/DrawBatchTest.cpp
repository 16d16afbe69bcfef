/*
 * Feeds textured and plain quads through a DrawBatch and checks the DrawList that it fills: how
 * quads merge into calls, how large quads are cut, and when two lists count as the same picture. A
 * test sets the clip and texture first, adds its quads, and reads the list only after Flush. The
 * last test checks the intersection of pixel rectangles on its own, without a batch.
 */
#include "platform/render/DrawBatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

// Only the addresses are handed on, so two separate ints are enough to make two different
// textures.
int textureA, textureB;  // stand-ins for a backend's textures
const DrawColor kWhite{255, 255, 255, 255};

// The calls a sequence of quads makes: a call per run of one texture, hue turn and clip.
TEST(DrawBatchTest, OneCallPerRunOfTextureHueAndClip) {
    struct Step {
        void* texture;
        int hue;
        PixelRect clip;
    };
    const PixelRect whole{0, 0, 540, 960}, mask{10, 20, 100, 200};
    // Only neighbouring quads with equal state share a call. Returning to the first texture
    // therefore gives 3 calls, not 2, which keeps the drawing order.
    const struct {
        std::string name;
        std::vector<Step> steps;
        size_t calls;
    } cases[] = {
        {"one texture", {{&textureA, 0, whole}, {&textureA, 0, whole}}, 1},
        {"two textures", {{&textureA, 0, whole}, {&textureB, 0, whole}}, 2},
        {"back to the first",
         {{&textureA, 0, whole}, {&textureB, 0, whole}, {&textureA, 0, whole}},
         3},
        {"another hue turn", {{&textureA, 0, whole}, {&textureA, 3, whole}}, 2},
        {"a mask's clip", {{&textureA, 0, whole}, {&textureA, 0, mask}, {&textureA, 0, whole}}, 3},
        {"plain colour", {{nullptr, 0, whole}, {nullptr, 0, whole}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        DrawBatch batch(list, false);
        for (const Step& s : c.steps) {
            // Clip and texture are set again before each quad, so setting the same state twice
            // must not start a new call.
            batch.Clip(s.clip);
            batch.Use(s.texture, 64, 64, s.hue);
            batch.Quad(PlaneMap{}, {0, 0, 10, 10}, Uv{}, kWhite);
        }
        batch.Flush();
        ASSERT_EQ(list.calls.size(), c.calls);
        size_t vertices = 0, indices = 0;
        for (const DrawList::Call& call : list.calls) {
            // The calls have to lie end to end: each one starts where the counts of those before
            // it add up to, and together they cover all the vertices.
            EXPECT_EQ(call.firstVertex, vertices);
            EXPECT_EQ(call.firstIndex, indices);
            vertices += call.vertexCount;
            indices += call.indexCount;
        }
        EXPECT_EQ(vertices, list.vertices.size());
        // A quad is two triangles, so 6 indices; these 10 by 10 quads are too small to be cut.
        EXPECT_EQ(indices, c.steps.size() * 6);
        EXPECT_EQ(list.calls.back().clip, c.steps.back().clip);
    }
}

// A quad too large for the software rasteriser's 32-bit texture arithmetic is cut into a
// grid that covers exactly the same box; a small one, or one without a texture, is not.
TEST(DrawBatchTest, LargeTexturedQuadIsCutIntoAGridOverTheSameBox) {
    const struct {
        std::string name;
        void* texture;
        int texels;
        float side;
        // Pieces along one side, so 16 means 16 x 16 quads and 6 x 256 = 1536 indices.
        int pieces;
    } cases[] = {
        {"small", &textureA, 256, 100, 1},
        {"large texture on a large quad", &textureA, 4096, 4000, 16},
        {"large quad, no texture", nullptr, 0, 4000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list;
        DrawBatch batch(list, false);
        batch.Use(c.texture, c.texels, c.texels);
        batch.Quad(PlaneMap{}, {0, 0, c.side, c.side}, Uv{}, kWhite);
        batch.Flush();
        EXPECT_EQ(list.indices.size(), static_cast<size_t>(6 * c.pieces * c.pieces));
        // One pair of bounds serves both axes because the box is a square starting at 0.
        float lo = 1e9f, hi = -1e9f;
        for (const DrawVertex& v : list.vertices) {
            lo = std::min({lo, v.x, v.y});
            hi = std::max({hi, v.x, v.y});
        }
        EXPECT_FLOAT_EQ(lo, 0);
        EXPECT_FLOAT_EQ(hi, c.side);
    }
}

TEST(DrawBatchTest, SameTellsAnyChangedVertexApart) {
    auto frame = [](float x) {
        DrawList list;
        DrawBatch batch(list, true);
        batch.Use(&textureA, 64, 64);
        batch.Quad(PlaneMap{}, {x, 0, x + 10, 10}, Uv{}, kWhite);
        batch.Flush();
        return list;
    };
    EXPECT_TRUE(frame(0).Same(frame(0)));
    // Snapped to pixel centres: a move within a pixel draws the same picture.
    EXPECT_TRUE(frame(0).Same(frame(0.25f)));
    // A whole pixel is more than snapping absorbs, so the lists must differ.
    EXPECT_FALSE(frame(0).Same(frame(1)));
}

TEST(DrawBatchTest, PixelRectIntersect) {
    // The right and bottom edges are exclusive: a box from 0 to 10 and one starting at x 10 touch
    // without overlapping.
    const struct {
        PixelRect a, b;
        bool overlap;
        PixelRect part;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {}},
        {{0, 0, 0, 10}, {0, 0, 10, 10}, false, {}},
    };
    for (const auto& c : cases) {
        // Starts as a non-empty box, so that the check for no overlap passes only if Intersect
        // itself wrote an empty one.
        PixelRect part{1, 1, 1, 1};
        EXPECT_EQ(PixelRect::Intersect(c.a, c.b, part), c.overlap);
        if (c.overlap)
            EXPECT_EQ(part, c.part);
        else
            EXPECT_TRUE(part.w <= 0 || part.h <= 0);
    }
}

}  // namespace
}  // namespace om
