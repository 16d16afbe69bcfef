/*
 * Checks how pictures keep their colour and place on the way from SDL surfaces through drawing,
 * shrinking, pasting and cropping to PNG files and back. Pixels hold floats with colour
 * premultiplied by alpha, so many checks divide a channel by alpha to get the true colour. Tests
 * that save a file remove it themselves after reading it.
 */
#include "SurfaceImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace om::tools {
namespace {

std::string TempPng(const char* name) {
    // The name keeps tests of one run apart, and the process id keeps parallel runs apart.
    return (std::filesystem::temp_directory_path() /
            (std::string("onematch-tooltest-") + name + "-" + std::to_string(getpid()) + ".png"))
        .string();
}

// Reads one pixel of a PNG back as straight RGBA bytes.
SDL_Color ReadPixel(const std::string& path, int x, int y) {
    // Reads through SDL_image rather than LoadPng, so an error in SavePng cannot be hidden by a
    // matching one in LoadPng.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Color c{0, 0, 0, 0};
    // EXPECT_NE does not stop the function, so a failed load has to leave here before the surface
    // is used.
    if (!loaded) {
        return c;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Rows are `pitch` bytes apart, which may be more than 4 bytes times the width.
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    c = {p[0], p[1], p[2], p[3]};
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return c;
}

// The caller frees the surface.
SDL_Surface* SolidSurface(int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<Uint8*>(s->pixels);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            Uint8* p = px + y * s->pitch + x * 4;
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = a;
        }
    }
    return s;
}

TEST(RgbaImage, PremultipliedSourceIsDividedByAlphaOnceWhenSaved) {
    // A half-covered red edge pixel as the emoji font delivers it: colour already halved.
    SDL_Surface* s = SolidSurface(2, 2, 128, 0, 0, 128);
    // `true` marks the colour as already multiplied: red and alpha are both 128/255, and saving
    // divides them back to 255. Multiplying again on the way in would save red as about 128.
    RgbaImage image = FromSurface(s, true);
    SDL_FreeSurface(s);
    const std::string path = TempPng("premultiplied");
    std::string error;
    ASSERT_TRUE(SavePng(image, path, &error)) << error;
    SDL_Color c = ReadPixel(path, 0, 0);
    std::remove(path.c_str());
    EXPECT_EQ(c.a, 128);
    EXPECT_GE(c.r, 254) << "an edge pixel came out dark";
    EXPECT_EQ(c.g, 0);
}

TEST(RgbaImage, StraightSourceKeepsItsColour) {
    SDL_Surface* s = SolidSurface(2, 2, 200, 100, 50, 64);
    // Here red is multiplied on the way in, to 200/255 x 64/255, or about 0.197, and divided back
    // on saving; the tolerance of 1 allows for rounding.
    RgbaImage image = FromSurface(s, false);
    SDL_FreeSurface(s);
    const std::string path = TempPng("straight");
    std::string error;
    ASSERT_TRUE(SavePng(image, path, &error)) << error;
    SDL_Color c = ReadPixel(path, 1, 1);
    std::remove(path.c_str());
    EXPECT_EQ(c.a, 64);
    EXPECT_NEAR(c.r, 200, 1);
    EXPECT_NEAR(c.g, 100, 1);
    EXPECT_NEAR(c.b, 50, 1);
}

TEST(RgbaImage, ScalingDoesNotDarkenEdgesAgainstTransparency) {
    // Bilinear filtering next to transparent pixels must not mix in their black.
    RgbaImage src(4, 4);
    for (int y = 1; y < 3; ++y) {
        for (int x = 1; x < 3; ++x) {
            float* p = src.At(x, y);
            p[0] = p[1] = p[2] = p[3] = 1.0f;  // opaque white
        }
    }
    RgbaImage dst(16, 16);
    // The uneven factor makes samples fall between white and transparent pixels, where a dark
    // fringe would show.
    dst.Draw(src, 8, 8, 3.3f);
    int seen = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const float* p = dst.At(x, y);
            if (p[3] > 0.02f) {
                ++seen;
                EXPECT_NEAR(p[0] / p[3], 1.0f, 1e-4) << x << "," << y;
            }
        }
    }
    // Guards against a loop that checked nothing: the white block is 6.6 px across after scaling,
    // about 43 px in area.
    EXPECT_GT(seen, 20);
}

TEST(RgbaImage, DrawFittedKeepsAspectAndCentres) {
    RgbaImage wide(40, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            wide.At(x, y)[3] = 1.0f;
        }
    }
    RgbaImage cell(128, 128);
    cell.DrawFitted(wide, 0, 0, 128, 128);
    int x0, y0, x1, y1;
    // The scale is the smaller of 128/40 and 128/20, so 3.2. The picture becomes 128 x 64 with
    // (128 - 64) / 2 = 32 empty rows above it, and as bounds are inclusive its last row is 95.
    ASSERT_TRUE(cell.Bounds(0.5f, &x0, &y0, &x1, &y1));
    EXPECT_EQ(x0, 0);
    EXPECT_EQ(x1, 127);
    EXPECT_EQ(y0, 32);
    EXPECT_EQ(y1, 95);
}

TEST(RgbaImage, TurnedDrawIsClockwise) {
    // A bar along +x turned by 90 degrees lies along +y (downwards on screen).
    RgbaImage bar(20, 2);
    // Only the right half is filled, since a full bar would look the same turned either way.
    for (int x = 10; x < 20; ++x) {
        bar.At(x, 0)[3] = bar.At(x, 1)[3] = 1.0f;
    }
    RgbaImage dst(40, 40);
    dst.Draw(bar, 20, 20, 1.0f, 90.0f);
    int x0, y0, x1, y1;
    ASSERT_TRUE(dst.Bounds(0.5f, &x0, &y0, &x1, &y1));
    // Clockwise, the filled half runs from about row 20 to 30; the other way it would start near
    // row 10.
    EXPECT_GE(y0, 19);
    EXPECT_GE(y1, 28);
    EXPECT_LE(x1 - x0, 3);
}

TEST(RgbaImage, ShrinkingAveragesBlocksWithoutDarkeningEdges) {
    // A 4x2 picture: an opaque red block beside a transparent one.
    RgbaImage src(4, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            src.At(x, y)[0] = src.At(x, y)[3] = 1.0f;
        }
    }
    src.At(2, 0)[0] = src.At(2, 0)[3] = 1.0f;  // a quarter of the right block
    const RgbaImage small = src.Downscaled(2);
    ASSERT_EQ(small.Width(), 2);
    ASSERT_EQ(small.Height(), 1);
    EXPECT_FLOAT_EQ(small.At(0, 0)[3], 1.0f);
    EXPECT_FLOAT_EQ(small.At(1, 0)[3], 0.25f);
    // Still pure red once divided by its coverage.
    EXPECT_FLOAT_EQ(small.At(1, 0)[0] / small.At(1, 0)[3], 1.0f);
}

TEST(RgbaImage, PasteAndCropClipToThePicture) {
    RgbaImage dot(2, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            dot.At(x, y)[1] = dot.At(x, y)[3] = 1.0f;
        }
    }
    RgbaImage canvas(4, 4);
    canvas.Paste(dot, 3, -1);  // only its lower left pixel lands
    int x0, y0, x1, y1;
    ASSERT_TRUE(canvas.Bounds(0.5f, &x0, &y0, &x1, &y1));
    EXPECT_EQ(x0, 3);
    EXPECT_EQ(y0, 0);
    EXPECT_EQ(x1, 3);
    EXPECT_EQ(y1, 0);
    // Pixel (u, v) of the crop is canvas (2 + u, v - 1). The crop keeps its full size, with
    // transparency where it leaves the canvas.
    const RgbaImage crop = canvas.Crop(2, -1, 3, 3);
    ASSERT_EQ(crop.Width(), 3);
    EXPECT_FLOAT_EQ(crop.At(1, 1)[1], 1.0f);  // canvas (3, 0)
    EXPECT_FLOAT_EQ(crop.At(0, 0)[3], 0.0f);  // above the canvas
    EXPECT_FLOAT_EQ(crop.At(2, 1)[3], 0.0f);  // right of it
}

TEST(RgbaImage, LoadPngReadsBackWhatSavePngWrote) {
    SDL_Surface* s = SolidSurface(3, 2, 200, 100, 50, 64);
    const RgbaImage image = FromSurface(s, false);
    SDL_FreeSurface(s);
    const std::string path = TempPng("roundtrip");
    std::string error;
    ASSERT_TRUE(SavePng(image, path, &error)) << error;
    RgbaImage loaded;
    ASSERT_TRUE(LoadPng(path, &loaded, &error)) << error;
    std::remove(path.c_str());
    ASSERT_EQ(loaded.Width(), 3);
    ASSERT_EQ(loaded.Height(), 2);
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(loaded.At(2, 1)[c], image.At(2, 1)[c], 1.0f / 255.0f) << c;
    }
    // The file was removed above, so this load must fail and name the path.
    EXPECT_FALSE(LoadPng(path, &loaded, &error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

TEST(RgbaImage, TransparencyIsNoPicture) {
    RgbaImage empty(8, 8);
    EXPECT_TRUE(empty.IsTransparent());
    empty.At(3, 3)[3] = 1.0f;
    EXPECT_FALSE(empty.IsTransparent());
}

}  // namespace
}  // namespace om::tools
