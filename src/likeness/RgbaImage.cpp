/*
 * Holds a picture as one float array, four values per pixel in row order, and loads, combines,
 * shrinks and writes it. FromBytes brings bytes to premultiplied colour, the other methods change
 * the picture in place or return a new one, and ToBytes divides the alpha out again. Drawing works
 * backwards from the destination: Draw visits the pixels the turned picture may touch and asks
 * Sample for the colour at the matching source point.
 */
#include "likeness/RgbaImage.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace om {

namespace {

constexpr float kPi = 3.14159265358979f;

}  // namespace

// The cast comes before the multiplications, so a large picture's size is not computed in int.
// Zero fill makes a new picture fully transparent.
RgbaImage::RgbaImage(int w, int h)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0.0f) {}

RgbaImage RgbaImage::FromBytes(const uint8_t* rgba, int w, int h, int pitch, bool premultiplied) {
    RgbaImage image(w, h);
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < w; ++x) {
            const uint8_t* in = row + x * 4;
            float* out = image.At(x, y);
            const float a = in[3] / 255.0f;
            // A premultiplied source can still hold a channel above its alpha after rounding;
            // clamping keeps the later division in range.
            const float k = premultiplied ? 1.0f / 255.0f : a / 255.0f;
            for (int c = 0; c < 3; ++c) {
                // A straight channel of 200 at alpha 128 becomes 200 * 0.502 / 255 = 0.394, below
                // its alpha of 0.502.
                out[c] = std::min(in[c] * k, a);
            }
            out[3] = a;
        }
    }
    return image;
}

void RgbaImage::ToBytes(uint8_t* rgba, int pitch) const {
    for (int y = 0; y < height; ++y) {
        uint8_t* row = rgba + static_cast<size_t>(y) * pitch;
        for (int x = 0; x < width; ++x) {
            const float* p = At(x, y);
            uint8_t* o = row + x * 4;
            const float a = std::clamp(p[3], 0.0f, 1.0f);
            // The rounded byte decides below whether to divide, so an alpha that is zero or too
            // faint to reach 1 is never used as a divisor.
            const auto a8 = static_cast<uint8_t>(std::lround(a * 255.0f));
            for (int c = 0; c < 3; ++c) {
                // Fully transparent pixels keep black.
                const float straight = (a8 == 0) ? 0.0f : std::clamp(p[c] / a, 0.0f, 1.0f);
                o[c] = static_cast<uint8_t>(std::lround(straight * 255.0f));
            }
            o[3] = a8;
        }
    }
}

void RgbaImage::Sample(float u, float v, float out[4]) const {
    // Texel centres sit at half-integers; outside the picture is transparent.
    const float fx = u - 0.5f;
    const float fy = v - 0.5f;
    // A cast alone would round -0.5 up to 0 and make tx negative; floor gives -1 and keeps tx and
    // ty from 0 up to 1.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - x0;
    const float ty = fy - y0;
    for (int c = 0; c < 4; ++c) {
        out[c] = 0.0f;
    }
    const float weights[4] = {(1 - tx) * (1 - ty), tx * (1 - ty), (1 - tx) * ty, tx * ty};
    const int xs[4] = {x0, x0 + 1, x0, x0 + 1};
    const int ys[4] = {y0, y0, y0 + 1, y0 + 1};
    for (int i = 0; i < 4; ++i) {
        // Skipped neighbours still count as transparent, because the other weights are not scaled
        // up to replace them. At u = 0, x0 is -1 and tx is 0.5, so half the weight falls outside
        // and the border fades to half strength.
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= width || ys[i] >= height || weights[i] == 0) {
            continue;
        }
        const float* p = At(xs[i], ys[i]);
        for (int c = 0; c < 4; ++c) {
            out[c] += p[c] * weights[i];
        }
    }
}

void RgbaImage::Draw(const RgbaImage& src, float cx, float cy, float scale, float degrees,
                     float opacity) {
    if (src.width == 0 || src.height == 0 || scale <= 0) {
        return;
    }
    const float rad = degrees * kPi / 180.0f;
    const float cs = std::cos(rad);
    const float sn = std::sin(rad);
    // The destination box of the turned picture: its half-diagonal extent on both axes.
    const float hw = src.width * scale * 0.5f;
    const float hh = src.height * scale * 0.5f;
    // A 100 x 100 picture at scale 1 turned by 45 degrees reaches 35.4 + 35.4 = 70.7 pixels from
    // its centre on each axis; the 2 extra leave room for the soft border. Clipping the box to
    // this picture keeps At within its pixels.
    const float ex = std::abs(hw * cs) + std::abs(hh * sn) + 2;
    const float ey = std::abs(hw * sn) + std::abs(hh * cs) + 2;
    const int xBegin = std::max(0, static_cast<int>(std::floor(cx - ex)));
    const int xEnd = std::min(width, static_cast<int>(std::ceil(cx + ex)));
    const int yBegin = std::max(0, static_cast<int>(std::floor(cy - ey)));
    const int yEnd = std::min(height, static_cast<int>(std::ceil(cy + ey)));
    for (int y = yBegin; y < yEnd; ++y) {
        for (int x = xBegin; x < xEnd; ++x) {
            const float dx = x + 0.5f - cx;
            const float dy = y + 0.5f - cy;
            // Inverse of a clockwise turn on screen (y down).
            const float u = (dx * cs + dy * sn) / scale + src.width * 0.5f;
            const float v = (-dx * sn + dy * cs) / scale + src.height * 0.5f;
            float s[4];
            src.Sample(u, v, s);
            if (s[3] <= 0.0f) {
                continue;
            }
            float* d = At(x, y);
            // Source-over for premultiplied values: the same formula serves colour and alpha. A
            // sample with alpha 0.5 at full opacity keeps half of what is here, so an opaque pixel
            // stays at 0.5 + 1 * 0.5 = 1.
            const float keep = 1.0f - s[3] * opacity;
            for (int c = 0; c < 4; ++c) {
                d[c] = s[c] * opacity + d[c] * keep;
            }
        }
    }
}

void RgbaImage::Paste(const RgbaImage& src, int x0, int y0) {
    // Clips in source columns: with x0 = -3 the copy starts at column 3 of the source, which lands
    // on column 0 here.
    const int xBegin = std::max(0, -x0);
    const int xEnd = std::min(src.width, width - x0);
    // Without this return, a source lying wholly to one side would give std::copy an end before
    // its start.
    if (xBegin >= xEnd) {
        return;
    }
    for (int y = std::max(0, -y0); y < std::min(src.height, height - y0); ++y) {
        const float* from = src.At(xBegin, y);
        std::copy(from, from + (xEnd - xBegin) * 4, At(x0 + xBegin, y0 + y));
    }
}

void RgbaImage::DrawFitted(const RgbaImage& src, int boxX, int boxY, int boxW, int boxH) {
    if (src.width == 0 || src.height == 0) {
        return;
    }
    // The smaller ratio makes both sides fit: 100 x 50 in a 64 x 64 box gives min(0.64, 1.28) =
    // 0.64, so it is drawn 64 x 32.
    const float scale =
        std::min(static_cast<float>(boxW) / src.width, static_cast<float>(boxH) / src.height);
    Draw(src, boxX + boxW * 0.5f, boxY + boxH * 0.5f, scale);
}

RgbaImage RgbaImage::Downscaled(int factor) const {
    if (factor <= 1) {
        return *this;
    }
    RgbaImage out(width / factor, height / factor);
    // With factor 2, one opaque red pixel among three clear ones averages to red 0.25 at alpha
    // 0.25, which is still pure red once divided by alpha.
    const float k = 1.0f / static_cast<float>(factor * factor);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    const float* p = At(x * factor + dx, y * factor + dy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            float* o = out.At(x, y);
            for (int c = 0; c < 4; ++c) {
                o[c] = sum[c] * k;
            }
        }
    }
    return out;
}

RgbaImage RgbaImage::Crop(int x0, int y0, int w, int h) const {
    RgbaImage out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int sx = x0 + x;
            const int sy = y0 + y;
            // The new picture starts out transparent, so skipping a pixel is enough to leave it
            // clear.
            if (sx < 0 || sy < 0 || sx >= width || sy >= height) {
                continue;
            }
            const float* p = At(sx, sy);
            std::copy(p, p + 4, out.At(x, y));
        }
    }
    return out;
}

// Nothing is clamped here: factors above 1 can lift a channel above its alpha, and ToBytes caps
// the result at 1.
void RgbaImage::Tint(float r, float g, float b) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] *= r;
        pixels[i + 1] *= g;
        pixels[i + 2] *= b;
    }
}

void RgbaImage::Fill(float r, float g, float b) {
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const float a = pixels[i + 3];
        pixels[i] = r * a;
        pixels[i + 1] = g * a;
        pixels[i + 2] = b * a;
    }
}

// The corners are inclusive, so the width is x1 - x0 + 1. When nothing passes, x1 and y1 stay at
// -1, which is what the return value tests.
bool RgbaImage::Bounds(float threshold, int* x0, int* y0, int* x1, int* y1) const {
    *x0 = width;
    *y0 = height;
    *x1 = -1;
    *y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (At(x, y)[3] > threshold) {
                *x0 = std::min(*x0, x);
                *y0 = std::min(*y0, y);
                *x1 = std::max(*x1, x);
                *y1 = std::max(*y1, y);
            }
        }
    }
    return *x1 >= 0;
}

// The comparison in Bounds is strict: a pixel loaded with alpha byte 8 still counts as empty,
// while a single one with 9 makes this false.
bool RgbaImage::IsTransparent() const {
    int x0, y0, x1, y1;
    // A few stray anti-aliasing pixels are not a picture.
    return !Bounds(8.0f / 255.0f, &x0, &y0, &x1, &y1);
}

}  // namespace om
