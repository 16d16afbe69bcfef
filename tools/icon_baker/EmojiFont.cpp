#include "EmojiFont.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

#include "Utf8.h"

namespace om::tools {

namespace {

// The strike size of the colour font; any requested size gives these bitmaps.
constexpr int kPointSize = 109;

}  // namespace

EmojiFont::~EmojiFont() {
    if (font) {
        TTF_CloseFont(font);
    }
}

bool EmojiFont::Open(const std::string& path, std::string* error) {
    font = TTF_OpenFont(path.c_str(), kPointSize);
    if (!font) {
        *error = path + ": " + TTF_GetError();
        return false;
    }
    return true;
}

bool EmojiFont::Render(const std::string& text, RgbaImage* out, std::string* error) const {
    for (const std::uint32_t cp : DecodeUtf8(text)) {
        if (!IsEmojiModifier(cp) && !TTF_GlyphIsProvided32(font, cp)) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "U+%04X", static_cast<unsigned>(cp));
            *error = std::string("the emoji font has no glyph for ") + hex;
            return false;
        }
    }
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (!surface) {
        *error = std::string("render failed: ") + TTF_GetError();
        return false;
    }
    *out = FromSurface(surface, true);
    SDL_FreeSurface(surface);
    if (out->IsTransparent()) {
        *error = "the emoji font draws nothing for it";
        return false;
    }
    // One picture is about as wide as it is tall; a sequence the font cannot join comes out
    // as a row of its parts.
    if (out->Width() * 2 > out->Height() * 3) {
        *error = "the emoji font does not join the sequence into one picture (" +
                 std::to_string(out->Width()) + "x" + std::to_string(out->Height()) + ")";
        return false;
    }
    return true;
}

}  // namespace om::tools
