#include "LogoPainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace om::tools {

namespace {

constexpr const char* kWord = "OneMatch";
constexpr int kOuterOutline = 18;
constexpr int kInnerOutline = 8;
constexpr int kMaxWordWidth = 860;

struct Rgb {
    float r, g, b;
};

// One colour a letter, around the colour wheel.
constexpr std::array<Rgb, 8> kLetterColors = {{
    {1.00f, 0.20f, 0.25f},
    {1.00f, 0.55f, 0.05f},
    {1.00f, 0.85f, 0.05f},
    {0.25f, 0.85f, 0.15f},
    {0.05f, 0.80f, 0.90f},
    {0.15f, 0.45f, 1.00f},
    {0.60f, 0.25f, 1.00f},
    {1.00f, 0.25f, 0.75f},
}};
constexpr Rgb kDeepOutline = {0.28f, 0.08f, 0.52f};

struct Place {
    float x, y, scale, degrees;
};
// Where the emoji sit, leaning outwards, partly tucked behind the word's corners.
constexpr std::array<Place, 6> kPlaces = {{
    {86, 96, 0.95f, -18},
    {878, 92, 0.92f, 18},
    {118, 338, 0.74f, 14},
    {846, 340, 0.80f, -12},
    {480, 62, 0.62f, 8},
    {480, 372, 0.55f, 0},
}};

using FontPtr = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

bool RenderText(TTF_Font* font, int outline, RgbaImage* out, std::string* error) {
    TTF_SetFontOutline(font, outline);
    const SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, kWord, white);
    if (!surface) {
        *error = std::string("text render failed: ") + TTF_GetError();
        return false;
    }
    *out = FromSurface(surface, false);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace

bool LogoPainter::Paint(const std::string& boldFontPath, const EmojiFont& emoji,
                        const std::vector<std::string>& decorations, RgbaImage* out,
                        std::string* error) const {
    // The largest size at which the word fits.
    int size = 200;
    FontPtr font(nullptr, &TTF_CloseFont);
    for (; size > 40; size -= 4) {
        font.reset(TTF_OpenFont(boldFontPath.c_str(), size));
        if (!font) {
            *error = boldFontPath + ": " + TTF_GetError();
            return false;
        }
        int w = 0, h = 0;
        TTF_SizeUTF8(font.get(), kWord, &w, &h);
        if (w + 2 * kOuterOutline <= kMaxWordWidth) {
            break;
        }
    }

    // Letter spans along the plain render, for colouring each letter on its own.
    std::array<int, 9> edges{};
    for (int i = 1; i <= 8; ++i) {
        const std::string prefix(kWord, i);
        int h = 0;
        TTF_SizeUTF8(font.get(), prefix.c_str(), &edges[i], &h);
    }

    RgbaImage fill, inner, outer;
    if (!RenderText(font.get(), 0, &fill, error) ||
        !RenderText(font.get(), kInnerOutline, &inner, error) ||
        !RenderText(font.get(), kOuterOutline, &outer, error)) {
        return false;
    }
    // Vertical extent of the letters, for the gradient.
    int bx0, by0, bx1, by1;
    if (!fill.Bounds(0.5f, &bx0, &by0, &bx1, &by1)) {
        *error = "the word rendered empty";
        return false;
    }
    for (int y = 0; y < fill.Height(); ++y) {
        // Lighter at the top, full colour at the bottom, with a glossy band on the upper half.
        const float t = std::clamp((y - by0) / static_cast<float>(by1 - by0 + 1), 0.0f, 1.0f);
        const float lift = 0.45f * (1.0f - t) * (1.0f - t);
        const float band = 1.0f - std::abs(t - 0.3f) / 0.14f;
        const float gloss = 0.2f * std::clamp(band * 3.0f, 0.0f, 1.0f);
        for (int x = 0; x < fill.Width(); ++x) {
            int letter = 0;
            while (letter < 7 && x >= edges[letter + 1]) {
                ++letter;
            }
            const Rgb& c = kLetterColors[letter];
            float* p = fill.At(x, y);
            const float a = p[3];
            const float k = std::min(1.0f, lift + gloss);
            p[0] = (c.r + (1 - c.r) * k) * a;
            p[1] = (c.g + (1 - c.g) * k) * a;
            p[2] = (c.b + (1 - c.b) * k) * a;
        }
    }
    inner.Fill(1.0f, 1.0f, 1.0f);
    RgbaImage shadow = outer;
    shadow.Fill(0.12f, 0.02f, 0.25f);
    outer.Fill(kDeepOutline.r, kDeepOutline.g, kDeepOutline.b);

    *out = RgbaImage(kWidth, kHeight);
    for (size_t i = 0; i < decorations.size() && i < kPlaces.size(); ++i) {
        RgbaImage picture;
        if (!emoji.Render(decorations[i], &picture, error)) {
            return false;
        }
        const Place& p = kPlaces[i];
        out->Draw(picture, p.x, p.y, p.scale, p.degrees);
    }
    // Centre the letters' ink, not the font's line box, and keep the renders on whole pixels
    // so that the letters stay sharp.
    const float inkMid = (by0 + by1) * 0.5f - fill.Height() * 0.5f;
    const float cx = std::round((kWidth - fill.Width()) * 0.5f) + fill.Width() * 0.5f;
    const float cy = std::round((kHeight - fill.Height()) * 0.5f - inkMid) + fill.Height() * 0.5f;
    out->Draw(shadow, cx, cy + 12, 1.0f, 0.0f, 0.55f);
    out->Draw(outer, cx, cy, 1.0f);
    out->Draw(inner, cx, cy, 1.0f);
    out->Draw(fill, cx, cy, 1.0f);
    return true;
}

}  // namespace om::tools
