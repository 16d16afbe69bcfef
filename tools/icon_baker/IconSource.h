#pragma once

#include <string>

#include "EmojiFont.h"
#include "SurfaceImage.h"
#include "SvgEmojiSet.h"

namespace om::tools {

// Paints one emoji into a square atlas cell, from vector artwork where it can, otherwise
// from the colour font. The font is the reference either way: its bitmap fixes where the
// picture sits in the cell, and a vector picture that strays too far from it is not used.
class IconSource {
  public:
    // The cell size at which the font's bitmaps are drawn without enlarging.
    static constexpr int kFontCell = 128;

    // `vectors` may be null (font only). `maxDifference` is how far a vector picture may
    // stray from the font's (see Difference) before the font's is taken.
    IconSource(const EmojiFont& font, const SvgEmojiSet* vectors, float maxDifference);

    // Paints `text` fitted into a cell x cell picture. `fallback` is left empty when the
    // vector artwork was used and otherwise says why the font's picture was enlarged instead.
    // Fails only when the font cannot draw the emoji.
    bool Paint(const std::string& text, int cell, RgbaImage* out, std::string* fallback,
               std::string* error) const;

    // How unlike two same-size premultiplied pictures are: the summed channel difference over
    // the summed coverage of both, 0 for equal pictures, up to 4 for disjoint opaque ones.
    static float Difference(const RgbaImage& a, const RgbaImage& b);

  private:
    const EmojiFont& font;
    const SvgEmojiSet* vectors;
    float maxDifference;
};

}  // namespace om::tools
