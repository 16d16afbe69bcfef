#pragma once

#include <string>
#include <unordered_map>

#include "SurfaceImage.h"

namespace om::tools {

// Vector artwork of the emoji, read from an icon set folder in the Iconify JSON layout
// (icons.json holding each picture's SVG body, chars.json mapping code points to names).
// Pictures render through librsvg into premultiplied RgbaImage pixels, like the font's.
class SvgEmojiSet {
  public:
    // A rectangle of the output picture, in pixels; the artwork is fitted into it keeping its
    // aspect, centred.
    struct Box {
        double x = 0, y = 0, width = 0, height = 0;
    };

    // Reads both files. Fails with a one-line reason when either is missing or malformed.
    bool Open(const std::string& dir, std::string* error);

    // Whether the set holds a picture for an emoji (a code point or a joined sequence).
    // Variation selectors are ignored: the set names each picture without them.
    bool Has(const std::string& text) const;

    // Renders the emoji onto a transparent width x height picture, fitted into `box`.
    bool Render(const std::string& text, int width, int height, const Box& box, RgbaImage* out,
                std::string* error) const;

    size_t Size() const { return documents.size(); }

    // The lookup key of an emoji: its code points in lower-case hex joined by '-', without
    // variation selectors, the way chars.json spells them.
    static std::string KeyOf(const std::string& text);

  private:
    // Each picture as a whole SVG document, by key.
    std::unordered_map<std::string, std::string> documents;
};

}  // namespace om::tools
