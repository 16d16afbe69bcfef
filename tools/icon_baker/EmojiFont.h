#pragma once

#include <string>

#include "SurfaceImage.h"

typedef struct _TTF_Font TTF_Font;

namespace om::tools {

// The colour emoji font, opened at its one bitmap size. Renders come out premultiplied and
// are kept that way in RgbaImage.
class EmojiFont {
  public:
    EmojiFont() = default;
    EmojiFont(const EmojiFont&) = delete;
    EmojiFont& operator=(const EmojiFont&) = delete;
    ~EmojiFont();

    bool Open(const std::string& path, std::string* error);
    // Renders one emoji (a code point or a joined sequence). Fails when the font lacks one of
    // its code points, draws nothing, or lays the sequence out as several pictures.
    bool Render(const std::string& text, RgbaImage* out, std::string* error) const;

  private:
    TTF_Font* font = nullptr;
};

}  // namespace om::tools
