#include "likeness/IconLikeness.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace om {

namespace {

// How much a pixel covered by one icon and not the other counts on top of its colour
// difference against the white card: enough that a pale part of an outline still counts.
constexpr float kCoverageWeight = 0.5f;
// The spread every picture is brought to, as a share of the canvas: a disc filling the canvas
// has about 0.35.
constexpr float kSpread = 0.28f;
constexpr float kMinScale = 0.6f;
constexpr float kHueRange = 0.3f;
constexpr float kMaxScale = 1.6f;

float Linear(float srgb) {
    return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

// sRGB to Oklab, whose distances follow how different colours look.
void ToOklab(float r, float g, float b, float* lab) {
    r = Linear(r);
    g = Linear(g);
    b = Linear(b);
    const float l = std::cbrt(0.4122214708f * r + 0.5363325363f * g + 0.0514459929f * b);
    const float m = std::cbrt(0.2119034982f * r + 0.6806995451f * g + 0.1073969566f * b);
    const float s = std::cbrt(0.0883024619f * r + 0.2817188376f * g + 0.6299787005f * b);
    lab[0] = 0.2104542553f * l + 0.7936177850f * m - 0.0040720468f * s;
    lab[1] = 1.9779984951f * l - 2.4285922050f * m + 0.4505937099f * s;
    lab[2] = 0.0259040371f * l + 0.7827717662f * m - 0.8086757660f * s;
}

}  // namespace

IconLikeness::IconLikeness(const RgbaImage& cell) {
    // Every turn resamples the same picture at twice the compared size, then halves it, so
    // thin lines survive the turn as they survive the shrink.
    const int big = kSize * 2;
    RgbaImage base;
    if (cell.Width() == cell.Height() && cell.Width() % big == 0) {
        base = cell.Downscaled(cell.Width() / big);
    } else {
        base = RgbaImage(big, big);
        base.DrawFitted(cell, 0, 0, big, big);
    }
    // Centre each picture on its centre of coverage and bring its spread to one size: a
    // smaller or off-centre drawing of the same thing looks the same at a glance, and cards
    // show icons at several sizes.
    double mass = 0, mx = 0, my = 0;
    for (int y = 0; y < big; ++y) {
        for (int x = 0; x < big; ++x) {
            const float a = base.At(x, y)[3];
            mass += a;
            mx += a * (x + 0.5);
            my += a * (y + 0.5);
        }
    }
    float dx = 0.0f, dy = 0.0f, scale = 1.0f;
    if (mass > 0) {
        mx /= mass;
        my /= mass;
        double spread = 0;
        for (int y = 0; y < big; ++y) {
            for (int x = 0; x < big; ++x) {
                const double ex = x + 0.5 - mx;
                const double ey = y + 0.5 - my;
                spread += base.At(x, y)[3] * (ex * ex + ey * ey);
            }
        }
        spread = std::sqrt(spread / mass);
        dx = static_cast<float>(mx - big * 0.5);
        dy = static_cast<float>(my - big * 0.5);
        if (spread > 0) {
            scale = std::clamp(static_cast<float>(kSpread * big / spread), kMinScale, kMaxScale);
        }
    }
    turns.resize(kTurns);
    coarseTurns.resize(kTurns);
    for (int t = 0; t < kTurns; ++t) {
        const float rad = static_cast<float>(t * kTurnStep) * 3.14159265f / 180.0f;
        const float cs = std::cos(rad);
        const float sn = std::sin(rad);
        // Where the picture's middle lands once its centre of coverage sits mid-canvas.
        const float cx = big * 0.5f - (dx * cs - dy * sn) * scale;
        const float cy = big * 0.5f - (dx * sn + dy * cs) * scale;
        RgbaImage turned(big, big);
        turned.Draw(base, cx, cy, scale, static_cast<float>(t * kTurnStep));
        const RgbaImage small = turned.Downscaled(2);
        turns[t].Fill(small);
        coarseTurns[t].Fill(small.Downscaled(kSize / kCoarseSize));
        if (t == 0) {
            FillPalette(small);
        }
    }
}

void IconLikeness::FillPalette(const RgbaImage& picture) {
    float total = 0.0f;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const float* p = picture.At(x, y);
            if (p[3] < 0.05f) {
                continue;
            }
            float lab[3];
            ToOklab(std::min(1.0f, p[0] / p[3]), std::min(1.0f, p[1] / p[3]),
                    std::min(1.0f, p[2] / p[3]), lab);
            // Soft bins: each colour shares its weight with the neighbouring bins.
            const float fl = std::clamp(lab[0], 0.0f, 1.0f) * (kLightBins - 1);
            const float fa = (std::clamp(lab[1], -kHueRange, kHueRange) / kHueRange + 1.0f) * 0.5f *
                             (kHueBins - 1);
            const float fb = (std::clamp(lab[2], -kHueRange, kHueRange) / kHueRange + 1.0f) * 0.5f *
                             (kHueBins - 1);
            const int il = std::min(static_cast<int>(fl), kLightBins - 2);
            const int ia = std::min(static_cast<int>(fa), kHueBins - 2);
            const int ib = std::min(static_cast<int>(fb), kHueBins - 2);
            for (int dl = 0; dl < 2; ++dl) {
                for (int da = 0; da < 2; ++da) {
                    for (int db = 0; db < 2; ++db) {
                        const float w = (dl ? fl - il : 1 - (fl - il)) *
                                        (da ? fa - ia : 1 - (fa - ia)) *
                                        (db ? fb - ib : 1 - (fb - ib));
                        palette[((il + dl) * kHueBins + ia + da) * kHueBins + ib + db] += w * p[3];
                    }
                }
            }
            total += p[3];
        }
    }
    if (total > 0.0f) {
        for (float& v : palette) {
            v /= total;
        }
    }
}

template <int N>
void IconLikeness::Plane<N>::Fill(const RgbaImage& picture) {
    for (int i = 0; i < N; ++i) {
        const float* p = picture.At(i % picture.Width(), i / picture.Width());
        const float a = std::clamp(p[3], 0.0f, 1.0f);
        // Premultiplied colour over white.
        float lab[3];
        ToOklab(std::clamp(p[0] + 1.0f - a, 0.0f, 1.0f), std::clamp(p[1] + 1.0f - a, 0.0f, 1.0f),
                std::clamp(p[2] + 1.0f - a, 0.0f, 1.0f), lab);
        lightness[i] = lab[0];
        greenRed[i] = lab[1];
        blueYellow[i] = lab[2];
        coverage[i] = a;
    }
}

template <int N>
float IconLikeness::Plane<N>::Distance(const Plane& b) const {
    float sum = 0.0f;
    float weight = 0.0f;
    for (int i = 0; i < N; ++i) {
        const float w = std::max(coverage[i], b.coverage[i]);
        const float dl = lightness[i] - b.lightness[i];
        const float dg = greenRed[i] - b.greenRed[i];
        const float dy = blueYellow[i] - b.blueYellow[i];
        sum += w * (std::sqrt(dl * dl + dg * dg + dy * dy) +
                    kCoverageWeight * std::abs(coverage[i] - b.coverage[i]));
        weight += w;
    }
    return weight > 0.0f ? sum / weight : 0.0f;
}

template <int N>
float IconLikeness::Plane<N>::OutlineDistance(const Plane& b) const {
    float both = 0.0f;
    float either = 0.0f;
    for (int i = 0; i < N; ++i) {
        both += std::min(coverage[i], b.coverage[i]);
        either += std::max(coverage[i], b.coverage[i]);
    }
    return either > 0.0f ? 1.0f - both / either : 0.0f;
}

float IconLikeness::Likeness::Score() const {
    return std::min(picture / kTwinPicture,
                    std::max(palette / kTwinPalette, outline / kTwinOutline));
}

IconLikeness::Likeness IconLikeness::Compare(const IconLikeness& other) const {
    Likeness likeness;
    likeness.picture = std::numeric_limits<float>::max();
    likeness.outline = std::numeric_limits<float>::max();
    for (int t = 0; t < kTurns; ++t) {
        const float picture =
            (turns[0].Distance(other.turns[t]) + coarseTurns[0].Distance(other.coarseTurns[t])) *
            0.5f;
        if (picture < likeness.picture) {
            likeness.picture = picture;
            likeness.turn = t * kTurnStep;
        }
        likeness.outline = std::min(likeness.outline, turns[0].OutlineDistance(other.turns[t]));
    }
    float moved = 0.0f;
    for (size_t i = 0; i < palette.size(); ++i) {
        moved += std::abs(palette[i] - other.palette[i]);
    }
    likeness.palette = moved * 0.5f;
    return likeness;
}

}  // namespace om
