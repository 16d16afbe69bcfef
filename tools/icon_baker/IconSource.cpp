#include "IconSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace om::tools {

namespace {

// Both pictures are shrunk to this size before they are compared, so that thin lines,
// anti-aliasing and the font bitmap's softer edges weigh little against a redrawn shape.
constexpr int kCompareCell = 64;

}  // namespace

IconSource::IconSource(const EmojiFont& emojiFont, const SvgEmojiSet* vectorSet, float maxDiff)
    : font(emojiFont), vectors(vectorSet), maxDifference(maxDiff) {}

float IconSource::Difference(const RgbaImage& a, const RgbaImage& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) {
        return 4.0f;
    }
    double diff = 0.0;
    double coverage = 0.0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            const float* p = a.At(x, y);
            const float* q = b.At(x, y);
            for (int c = 0; c < 4; ++c) {
                diff += std::abs(p[c] - q[c]);
            }
            coverage += std::max(p[3], q[3]);
        }
    }
    return coverage > 0.0 ? static_cast<float>(diff / coverage) : 0.0f;
}

bool IconSource::Paint(const std::string& text, int cell, RgbaImage* out, std::string* fallback,
                       std::string* error) const {
    RgbaImage glyph;
    if (!font.Render(text, &glyph, error)) {
        return false;
    }
    fallback->clear();
    if (!vectors) {
        *fallback = "no vector set";
    } else if (!vectors->Has(text)) {
        *fallback = "not in the vector set";
    }
    // The font's bitmap holds the square artwork centred in a slightly wider frame; fitting
    // that frame into the cell and the artwork into the frame keeps each icon's size and place.
    const float scale = std::min(static_cast<float>(cell) / glyph.Width(),
                                 static_cast<float>(cell) / glyph.Height());
    const SvgEmojiSet::Box box = {(cell - glyph.Width() * scale) * 0.5,
                                  (cell - glyph.Height() * scale) * 0.5, glyph.Width() * scale,
                                  glyph.Height() * scale};
    if (fallback->empty()) {
        RgbaImage art;
        std::string why;
        if (!vectors->Render(text, cell, cell, box, &art, &why)) {
            *fallback = why;
        } else if (cell % kCompareCell != 0) {
            // The two pictures are compared at a size both divide into; any other cell is
            // taken on trust.
            *out = art;
            return true;
        } else {
            RgbaImage reference(kFontCell, kFontCell);
            reference.DrawFitted(glyph, 0, 0, kFontCell, kFontCell);
            const float diff = Difference(art.Downscaled(cell / kCompareCell),
                                          reference.Downscaled(kFontCell / kCompareCell));
            if (diff <= maxDifference) {
                *out = art;
                return true;
            }
            char why2[96];
            std::snprintf(why2, sizeof why2,
                          "the vector picture differs from the font's (%.3f > %.3f)", diff,
                          maxDifference);
            *fallback = why2;
        }
    }
    *out = RgbaImage(cell, cell);
    out->DrawFitted(glyph, 0, 0, cell, cell);
    return true;
}

}  // namespace om::tools
