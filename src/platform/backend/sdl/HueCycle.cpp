/*
 * Turns a picture's hue by splitting the work in two. The constructor stores each pixel with its
 * hue in tenths of a degree, and Turn adds the angle to that hue and rebuilds the channels from a
 * shared table. The smallest and largest channel values of a pixel survive a turn; what changes is
 * how the spread between them is divided. Turn starts from the stored original, so repeated turns
 * do not add up rounding errors.
 */
#include "platform/backend/sdl/HueCycle.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace om {

namespace {

constexpr int kTenths = 3600;

// For each hue in tenths of a degree, how much of the spread between a pixel's smallest and
// largest channel each of red, green and blue gets, in 256ths.
struct HueTable {
    std::array<std::array<uint16_t, 3>, kTenths> share{};
    HueTable() {
        for (int t = 0; t < kTenths; ++t) {
            // The circle has six sectors of 600 tenths. In each, one channel has the full share,
            // one rises or falls and one has none: t = 300 gives hp 0.5 and second 0.5, so the
            // shares are 256, 128 and 0.
            float hp = t / 600.0f;
            float second = 1 - std::fabs(std::fmod(hp, 2.0f) - 1);
            float r = 0, g = 0, b = 0;
            switch (static_cast<int>(hp) % 6) {
                case 0:
                    r = 1, g = second;
                    break;
                case 1:
                    r = second, g = 1;
                    break;
                case 2:
                    g = 1, b = second;
                    break;
                case 3:
                    g = second, b = 1;
                    break;
                case 4:
                    r = second, b = 1;
                    break;
                default:
                    r = 1, b = second;
                    break;
            }
            auto to256 = [](float v) { return static_cast<uint16_t>(std::lround(v * 256)); };
            share[t] = {to256(r), to256(g), to256(b)};
        }
    }
};

// Built at the first call and then shared by every picture.
const HueTable& Table() {
    static const HueTable table;
    return table;
}

}  // namespace

HueCycle::HueCycle(const uint32_t* pixels, int w, int h, int pitchBytes)
    : width(std::max(0, w)), height(std::max(0, h)) {
    original.resize(static_cast<size_t>(width) * height);
    hue.resize(original.size());
    for (int y = 0; y < height; ++y) {
        // Rows are stepped in bytes because a pitch may be larger than the width times four.
        const auto* row = reinterpret_cast<const uint32_t*>(
            reinterpret_cast<const uint8_t*>(pixels) + static_cast<size_t>(y) * pitchBytes);
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            const uint32_t word = row[x];
            original[i] = word;
            const int r = word & 0xFF, g = (word >> 8) & 0xFF, b = (word >> 16) & 0xFF;
            const int maxc = std::max({r, g, b}), minc = std::min({r, g, b});
            const int chroma = maxc - minc;
            // A grey has no hue, and its chroma of 0 would be a divisor below. The marker lies
            // above the highest real hue, 3599.
            if ((word >> 24) == 0 || chroma == 0) {
                hue[i] = kNoHue;
                continue;
            }
            float sector;
            if (maxc == r) {
                // Next to red the sector runs from -1 to 1, so hues on the blue side come out
                // negative and are wrapped below: red 255, green 0, blue 128 gives -301 tenths,
                // stored as 3299.
                sector = std::fmod(static_cast<float>(g - b) / chroma, 6.0f);
            } else if (maxc == g) {
                sector = static_cast<float>(b - r) / chroma + 2;
            } else {
                sector = static_cast<float>(r - g) / chroma + 4;
            }
            long tenths = std::lround(sector * 600.0f) % kTenths;
            hue[i] = static_cast<uint16_t>(tenths < 0 ? tenths + kTenths : tenths);
        }
    }
}

void HueCycle::Turn(float degrees, uint32_t* out, int pitchBytes) const {
    const HueTable& table = Table();
    // Any angle is brought into 0 to 3599, negative ones included: -90 degrees becomes -900 and
    // then 2700.
    long turn = std::lround(static_cast<double>(degrees) * 10) % kTenths;
    if (turn < 0)
        turn += kTenths;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(out) +
                                                static_cast<size_t>(y) * pitchBytes);
        const size_t base = static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            const uint32_t word = original[base + x];
            const uint16_t h = hue[base + x];
            if (h == kNoHue) {
                row[x] = word;
                continue;
            }
            const uint32_t r = word & 0xFF, g = (word >> 8) & 0xFF, b = (word >> 16) & 0xFF;
            const uint32_t low = std::min({r, g, b});
            const uint32_t chroma = std::max({r, g, b}) - low;
            // Both parts are below a full circle, so subtracting one circle at most is enough.
            int t = h + static_cast<int>(turn);
            if (t >= kTenths)
                t -= kTenths;
            const auto& share = table.share[t];
            // Adding 128 before the shift rounds to the nearest value. A share of 256 gives back
            // the whole chroma, so the result never exceeds the pixel's largest channel and cannot
            // spill into the next byte.
            auto channel = [&](int c) { return low + ((chroma * share[c] + 128) >> 8); };
            row[x] = (word & 0xFF000000u) | (channel(2) << 16) | (channel(1) << 8) | channel(0);
        }
    }
}

}  // namespace om
