#pragma once

#include <string>
#include <vector>

#include "EmojiFont.h"
#include "SurfaceImage.h"

namespace om::tools {

// Paints the title logo: the game's name in bold, rainbow letters with a white and a deep
// outline and a drop shadow, and a few theme emoji around it. The game hue-cycles the
// whole picture, so every colour is strongly saturated.
class LogoPainter {
  public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 420;

    // `decorations` are the emoji drawn around the word, in the order of the places kept
    // for them (top left, top right, bottom left, bottom right, then the rest).
    bool Paint(const std::string& boldFontPath, const EmojiFont& emoji,
               const std::vector<std::string>& decorations, RgbaImage* out,
               std::string* error) const;
};

}  // namespace om::tools
