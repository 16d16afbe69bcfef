#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace om {

// A picture in premultiplied RGBA floats (0..1). Every filter and blend works on premultiplied
// values so that transparent neighbours never bleed dark colour into an edge; straight alpha
// is produced only once, when the picture is written out.
class RgbaImage {
  public:
    RgbaImage() = default;
    RgbaImage(int width, int height);

    // Copies 8-bit R, G, B, A pixels, rows `pitch` bytes apart. Set `premultiplied` when
    // their colour is already multiplied by alpha (the colour emoji font renders that way);
    // plain text renders and picture files are not.
    static RgbaImage FromBytes(const uint8_t* rgba, int width, int height, int pitch,
                               bool premultiplied);
    // Writes 8-bit R, G, B, A pixels with straight alpha, rows `pitch` bytes apart: the one
    // division by alpha.
    void ToBytes(uint8_t* rgba, int pitch) const;

    int Width() const { return width; }
    int Height() const { return height; }
    float* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const float* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(y) * width + x) * 4];
    }

    // Draws `src` centred on (cx, cy), scaled and turned clockwise by `degrees`, with bilinear
    // sampling, over what is already here.
    void Draw(const RgbaImage& src, float cx, float cy, float scale, float degrees = 0.0f,
              float opacity = 1.0f);
    // Copies `src` unscaled with its top left corner at (x, y), replacing what is there.
    void Paste(const RgbaImage& src, int x, int y);
    // Draws `src` scaled to fit a box (keeping its aspect) and centred in it.
    void DrawFitted(const RgbaImage& src, int boxX, int boxY, int boxW, int boxH);

    // The picture shrunk by a whole factor, each output pixel the mean of a factor x factor
    // block (premultiplied, so transparent texels add no colour). Width and height must be
    // multiples of the factor.
    RgbaImage Downscaled(int factor) const;
    // A copy of the w x h rectangle at (x, y); parts outside the picture are transparent.
    RgbaImage Crop(int x, int y, int w, int h) const;

    // Multiplies every pixel's colour by (r, g, b), keeping alpha.
    void Tint(float r, float g, float b);
    // Sets every pixel's colour to (r, g, b) times its alpha: a silhouette in one colour.
    void Fill(float r, float g, float b);

    // The smallest rectangle holding every pixel with alpha above `threshold`; false if none.
    bool Bounds(float threshold, int* x0, int* y0, int* x1, int* y1) const;
    bool IsTransparent() const;

  private:
    void Sample(float u, float v, float out[4]) const;
    int width = 0;
    int height = 0;
    std::vector<float> pixels;
};

}  // namespace om
