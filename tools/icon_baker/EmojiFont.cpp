#include "EmojiFont.h"

#include <SDL_ttf.h>

#include <cstdio>
#include <vector>

namespace om::tools {

namespace {

// The strike size of the colour font; any requested size gives these bitmaps.
constexpr int kPointSize = 109;

std::vector<Uint32> DecodeUtf8(const std::string& text) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = 1;
        Uint32 cp = b;
        if (b >= 0xF0) {
            len = 4;
            cp = b & 0x07;
        } else if (b >= 0xE0) {
            len = 3;
            cp = b & 0x0F;
        } else if (b >= 0xC0) {
            len = 2;
            cp = b & 0x1F;
        }
        for (int k = 1; k < len && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Joiners, variation selectors and the keycap mark shape a sequence but have no picture.
bool IsModifier(Uint32 cp) {
    return cp == 0x200D || cp == 0xFE0E || cp == 0xFE0F || cp == 0x20E3;
}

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
    for (Uint32 cp : DecodeUtf8(text)) {
        if (!IsModifier(cp) && !TTF_GlyphIsProvided32(font, cp)) {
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
    *out = RgbaImage::FromSurface(surface, true);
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
