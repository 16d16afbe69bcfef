#include "Vision.h"

#include <algorithm>
#include <cmath>

namespace om::tools {

namespace {

float ToLinear(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

float ToSrgb(float linear) {
    linear = std::clamp(linear, 0.0f, 1.0f);
    return linear <= 0.0031308f ? linear * 12.92f : 1.055f * std::pow(linear, 1 / 2.4f) - 0.055f;
}

using Matrix = float[3][3];

// Machado, Oliveira and Fernandes, "A Physiologically-based Model for Simulation of Color
// Vision Deficiency", IEEE TVCG 15(6), 2009: their matrices for the full deficiency (severity
// 1.0), applied to linear RGB.
constexpr Matrix kDeuteranopia = {{0.367322f, 0.860646f, -0.227968f},
                                  {0.280085f, 0.672501f, 0.047413f},
                                  {-0.011820f, 0.042940f, 0.968881f}};
constexpr Matrix kProtanopia = {{0.152286f, 1.052583f, -0.204868f},
                                {0.114503f, 0.786281f, 0.099216f},
                                {-0.003882f, -0.048116f, 1.051998f}};
// No colour at all: the relative luminance of ITU-R BT.709 (sRGB's primaries) in every channel.
constexpr Matrix kGreyscale = {
    {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}, {0.2126f, 0.7152f, 0.0722f}};

}  // namespace

const char* VisionName(Vision vision) {
    switch (vision) {
        case Vision::Colour:
            return "colour";
        case Vision::Greyscale:
            return "greyscale";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Protanopia:
            return "protanopia";
    }
    return "";
}

RgbaImage Seen(const RgbaImage& picture, Vision vision) {
    if (vision == Vision::Colour)
        return picture;
    const Matrix& m = vision == Vision::Greyscale      ? kGreyscale
                      : vision == Vision::Deuteranopia ? kDeuteranopia
                                                       : kProtanopia;
    RgbaImage out = picture;
    for (int y = 0; y < out.Height(); ++y) {
        for (int x = 0; x < out.Width(); ++x) {
            float* p = out.At(x, y);
            const float a = p[3];
            if (a <= 0.0f)
                continue;
            // The matrices work on straight, linear colour.
            float rgb[3];
            for (int c = 0; c < 3; ++c)
                rgb[c] = ToLinear(std::clamp(p[c] / a, 0.0f, 1.0f));
            for (int c = 0; c < 3; ++c)
                p[c] = ToSrgb(m[c][0] * rgb[0] + m[c][1] * rgb[1] + m[c][2] * rgb[2]) * a;
        }
    }
    return out;
}

}  // namespace om::tools
