#include "AppIconPainter.h"

#include <algorithm>
#include <cmath>

namespace om::tools {

namespace {

struct Rgba {
    float r, g, b, a;
};

// Paints a filled circle over what is there, with an edge `soft` pixels wide.
void Disc(RgbaImage& image, float cx, float cy, float radius, float soft, Rgba colour) {
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            const float cover = std::clamp((radius - d) / soft + 0.5f, 0.0f, 1.0f);
            if (cover <= 0.0f)
                continue;
            const float a = colour.a * cover;
            float* p = image.At(x, y);
            const float keep = 1.0f - a;
            p[0] = colour.r * a + p[0] * keep;
            p[1] = colour.g * a + p[1] * keep;
            p[2] = colour.b * a + p[2] * keep;
            p[3] = a + p[3] * keep;
        }
    }
}

// Where the icons sit on the card, as fractions of the icon's size: the middle one first.
struct Place {
    float x, y, size, degrees;
};
constexpr Place kPlaces[] = {
    {0.50f, 0.51f, 0.38f, 0.0f},  {0.30f, 0.27f, 0.25f, -18.0f}, {0.72f, 0.27f, 0.24f, 14.0f},
    {0.28f, 0.71f, 0.24f, 12.0f}, {0.72f, 0.72f, 0.25f, -10.0f},
};

}  // namespace

RgbaImage AppIconPainter::Cell(const RgbaImage& atlas, int cell, int size) {
    const int cellSize = atlas.Width() / kColumns;
    const int x0 = (cell % kColumns) * cellSize;
    const int y0 = (cell / kColumns) * cellSize;
    const float step = static_cast<float>(cellSize) / size;
    RgbaImage out(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The source pixels whose centres fall in this pixel's footprint; at least the
            // nearest one when the cell is enlarged.
            int sx0 = static_cast<int>(std::ceil(x * step - 0.5f));
            int sx1 = static_cast<int>(std::ceil((x + 1) * step - 0.5f));
            int sy0 = static_cast<int>(std::ceil(y * step - 0.5f));
            int sy1 = static_cast<int>(std::ceil((y + 1) * step - 0.5f));
            if (sx1 <= sx0) {
                sx0 = static_cast<int>((x + 0.5f) * step);
                sx1 = sx0 + 1;
            }
            if (sy1 <= sy0) {
                sy0 = static_cast<int>((y + 0.5f) * step);
                sy1 = sy0 + 1;
            }
            sx1 = std::min(sx1, cellSize);
            sy1 = std::min(sy1, cellSize);
            float sum[4] = {0, 0, 0, 0};
            for (int sy = sy0; sy < sy1; ++sy) {
                for (int sx = sx0; sx < sx1; ++sx) {
                    const float* p = atlas.At(x0 + sx, y0 + sy);
                    for (int c = 0; c < 4; ++c)
                        sum[c] += p[c];
                }
            }
            const float n = static_cast<float>((sx1 - sx0) * (sy1 - sy0));
            float* o = out.At(x, y);
            for (int c = 0; c < 4; ++c)
                o[c] = sum[c] / n;
        }
    }
    return out;
}

bool AppIconPainter::Paint(const RgbaImage& atlas, const std::vector<int>& cells, RgbaImage* out,
                           std::string* error) const {
    if (atlas.Width() == 0 || atlas.Width() != atlas.Height() || atlas.Width() % kColumns != 0) {
        *error = "the atlas is " + std::to_string(atlas.Width()) + "x" +
                 std::to_string(atlas.Height()) + ", not a square of 8 x 8 cells";
        return false;
    }
    if (cells.empty() || cells.size() > std::size(kPlaces)) {
        *error = "an icon takes 1 to 5 cells, not " + std::to_string(cells.size());
        return false;
    }
    for (int cell : cells) {
        if (cell < 0 || cell >= kColumns * kColumns) {
            *error = "cell " + std::to_string(cell) + " is outside the atlas";
            return false;
        }
    }

    RgbaImage icon(kSize, kSize);
    const float c = kSize * 0.5f;
    // Shadow first, then the card's blue rim and its white face, as the table shows them.
    Disc(icon, c, c + kSize * 0.02f, kSize * 0.47f, kSize * 0.04f, {0, 0, 0, 0.30f});
    Disc(icon, c, c, kSize * 0.46f, 1.5f, {0.16f, 0.38f, 0.80f, 1.0f});
    Disc(icon, c, c, kSize * 0.425f, 1.5f, {1.0f, 1.0f, 1.0f, 1.0f});
    // The middle icon is drawn last so that it stays whole where the others come near it.
    for (size_t i = cells.size(); i-- > 0;) {
        const Place& place = kPlaces[i];
        const int size = static_cast<int>(std::lround(place.size * kSize));
        icon.Draw(Cell(atlas, cells[i], size), place.x * kSize, place.y * kSize, 1.0f,
                  place.degrees);
    }
    *out = std::move(icon);
    return true;
}

}  // namespace om::tools
