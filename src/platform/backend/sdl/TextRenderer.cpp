/*
 * Turns rich-text runs into positioned textures. Layout cuts the runs into words, spaces and
 * breaks, wraps them by cached widths, then joins neighbours of one run into pieces that Render
 * draws once and keeps. LayoutShrunk repeats that at smaller sizes until the text fits or a lower
 * bound is reached. The sizes of a weight share one font face that Font resizes on demand, which
 * the caches of widths, metrics and pieces keep rare. A frame counter stamps pieces as they are
 * used, and EndFrame must be called for old ones to be let go.
 */
#include "platform/backend/sdl/TextRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/AssetDigests.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"
#include "platform/ui/Fonts.h"

namespace om {

namespace {

// A piece not drawn for this many frames is let go: each is a texture of its own, and a
// counter that changes every take would otherwise keep one for every value it has shown.
constexpr uint64_t kPieceLifetimeFrames = 120;

// A word, a run of spaces or a line break, of one rich-text run.
struct Token {
    std::string text;
    size_t run;
    bool space;
    bool newline;
};

// Splits where spaces and other characters meet: "a  b" gives "a", two spaces, "b". Each line
// break is a token of its own, so two in a row make an empty line. A word that spans two runs
// becomes two tokens, and Layout may wrap between them.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            if (s[i] == '\n') {
                tokens.push_back({"", r, false, true});
                ++i;
                continue;
            }
            bool space = s[i] == ' ';
            size_t j = i;
            while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == space)
                ++j;
            tokens.push_back({s.substr(i, j - i), r, space, false});
            i = j;
        }
    }
    return tokens;
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* r, const Assets& a) : renderer(r), assets(a) {
    if (TTF_Init() != 0)
        DebugLog(std::string("Cannot start the font engine: ") + TTF_GetError());
}

TextRenderer::~TextRenderer() {
    // The textures need their renderer alive, and the faces must be closed before the font engine
    // stops.
    for (auto& [key, piece] : rendered) {
        if (piece.texture)
            SDL_DestroyTexture(piece.texture);
    }
    for (Face& face : faces) {
        if (face.font)
            TTF_CloseFont(face.font);
    }
    TTF_Quit();
}

TTF_Font* TextRenderer::Font(bool bold, int pixels) {
    // The pointer is shared by the sizes of a weight: a later call with another size resizes the
    // same face, so use it before the next call.
    Face& face = faces[bold ? 1 : 0];
    if (face.bFailed)
        return nullptr;
    const std::string file = FontFile(bold);
    if (!face.font) {
        const std::string path = assets.Path(file);
        face.font = AssetDigests::Check(path) ? TTF_OpenFont(path.c_str(), pixels) : nullptr;
        face.bFailed = !face.font;
        if (face.bFailed) {
            DebugLog("Cannot open font " + file + ": " + TTF_GetError());
            return nullptr;
        }
        face.pixels = pixels;
#ifdef __EMSCRIPTEN__
        // A phone's screen draws text at two or three times its size, where hinting shows
        // no difference; without it the page's first label does not wait for the browser
        // to compile the font engine's hinting interpreter.
        TTF_SetFontHinting(face.font, TTF_HINTING_NONE);
#endif
    } else if (face.pixels != pixels) {
        // A failed resize leaves face.pixels at the old size, so the next request tries again,
        // unlike a failed opening.
        if (TTF_SetFontSize(face.font, pixels) != 0) {
            DebugLog("Cannot size font " + file + " to " + std::to_string(pixels) + ": " +
                     TTF_GetError());
            return nullptr;
        }
        face.pixels = pixels;
    }
    return face.font;
}

// A missing font is not cached here. Map nodes do not move, so the returned pointer stays good
// through later inserts.
const TextRenderer::Metrics* TextRenderer::SizeMetrics(bool bold, int pixels) {
    auto key = std::make_pair(bold, pixels);
    auto it = metrics.find(key);
    if (it == metrics.end()) {
        TTF_Font* font = Font(bold, pixels);
        if (!font)
            return nullptr;
        it = metrics.emplace(key, Metrics{TTF_FontAscent(font), TTF_FontLineSkip(font)}).first;
    }
    return &it->second;
}

int TextRenderer::Width(const std::string& text, bool bold, int pixels) {
    auto key = std::make_tuple(text, bold, pixels);
    auto it = widths.find(key);
    if (it != widths.end())
        return it->second;
    int w = 0;
    TTF_Font* font = Font(bold, pixels);
    if (font)
        TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
    // Counters and clocks bring new words all the time: the cache starts over instead of
    // growing without end.
    if (widths.size() >= kKeptWidths)
        widths.clear();
    widths.emplace(key, w);
    return w;
}

const TextRenderer::Rendered& TextRenderer::Render(const std::string& text, bool bold, int pixels) {
    auto key = std::make_tuple(text, bold, pixels);
    auto it = rendered.find(key);
    if (it == rendered.end()) {
        Rendered piece;
        if (TTF_Font* font = Font(bold, pixels)) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), {255, 255, 255, 255})) {
                // The font engine's ARGB is turned into the ABGR of every picture: a GLES2 or
                // WebGL renderer links one shader program per texture format, and the first
                // frame pays for each.
                if (SDL_Surface* abgr = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0)) {
                    piece.texture = SDL_CreateTextureFromSurface(renderer, abgr);
                    SDL_FreeSurface(abgr);
                }
                piece.w = s->w;
                piece.h = s->h;
                SDL_FreeSurface(s);
                if (piece.texture) {
                    SDL_SetTextureBlendMode(piece.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(piece.texture, SDL_ScaleModeLinear);
                }
            }
        }
        // A piece that failed is kept too, without a texture, so drawing it again does not repeat
        // the attempt.
        it = rendered.emplace(key, piece).first;
    }
    it->second.lastUse = frame;
    return it->second;
}

TextRenderer::Block TextRenderer::LayoutShrunk(const std::vector<TextRun>& runs,
                                               float pixelsPerUnit, float boxWidth, float boxHeight,
                                               Text::Align align) {
    float largest = 0;
    for (const TextRun& run : runs)
        largest = std::max(largest, run.size);
    // A block may be one pixel too wide and a quarter of its largest size too tall: with size 40
    // at one pixel a unit, 10 pixels over still fits.
    auto fits = [&](const Block& b, float scale) {
        return b.width <= boxWidth + 1 &&
               b.height <= boxHeight + 0.25f * largest * scale * pixelsPerUnit;
    };
    Block block = Layout(runs, pixelsPerUnit, boxWidth, align);
    std::vector<TextRun> smaller = runs;
    // The block tested was laid out in the step before, hence step - 1. Each try scales the
    // original sizes, so steps do not compound: step 1 gives 0.95, step 6 gives 0.7.
    for (int step = 1; !fits(block, 1.0f - 0.05f * (step - 1)); ++step) {
        const float scale = 1.0f - 0.05f * static_cast<float>(step);
        // The small tolerance keeps rounding from cutting off the step at 0.7. Step 7 would be
        // 0.65, so the loop ends and the last block is returned even if it does not fit.
        if (scale < kSmallestShrink - 1e-4f)
            break;
        for (size_t r = 0; r < runs.size(); ++r)
            smaller[r].size = runs[r].size * scale;
        block = Layout(smaller, pixelsPerUnit, boxWidth, align);
    }
    return block;
}

TextRenderer::Block TextRenderer::Layout(const std::vector<TextRun>& runs, float pixelsPerUnit,
                                         float wrapWidth, Text::Align align) {
    Block block;
    std::vector<int> sizes(runs.size());
    for (size_t r = 0; r < runs.size(); ++r) {
        // Whole pixels, at least one: at a third of a pixel a unit, size 40 gives 13.3 and so 13,
        // size 1 gives 0.33 and so 1.
        sizes[r] = std::max(1, static_cast<int>(std::lround(runs[r].size * pixelsPerUnit)));
    }
    auto measure = [&](const Token& t) {
        return static_cast<float>(Width(t.text, runs[t.run].bold, sizes[t.run]));
    };

    // Break into lines of tokens, wrapping before a word that would cross the width.
    struct Placed {
        const Token* token;
        float width;
    };
    std::vector<std::vector<Placed>> lines(1);
    // The run that gives a line its height when the line holds no tokens; kept as long as lines.
    std::vector<size_t> lineRun(1, 0);
    float lineWidth = 0;
    bool wrapped = false;  // the current line began at a wrap, not at a line break
    const std::vector<Token> tokens = Tokenize(runs);
    for (const Token& t : tokens) {
        if (lines.back().empty())
            lineRun.back() = t.run;
        if (t.newline) {
            lines.emplace_back();
            lineRun.push_back(t.run);
            lineWidth = 0;
            wrapped = false;
            continue;
        }
        float w = measure(t);
        // With a width of 100, a word of 60, a space of 5 and a word of 50 reach 115: the space is
        // taken off and the second word starts a new line. A word wider than the box stays where
        // it is when nothing stands before it, as a new line would not help.
        if (!t.space && wrapWidth > 0 && lineWidth + w > wrapWidth && lineWidth > 0) {
            while (!lines.back().empty() && lines.back().back().token->space) {
                lineWidth -= lines.back().back().width;
                lines.back().pop_back();
            }
            lines.emplace_back();
            lineRun.push_back(t.run);
            lineWidth = 0;
            wrapped = true;
        }
        if (t.space && lines.back().empty() && wrapped)
            continue;
        lines.back().push_back({&t, w});
        lineWidth += w;
    }

    // Spaces at a line's end would count in its width and push centred or right-aligned text to
    // the left.
    for (auto& line : lines) {
        while (!line.empty() && line.back().token->space)
            line.pop_back();
    }

    // Place the lines, joining neighbouring tokens of one run into one piece, on a common
    // baseline.
    float y = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto& line = lines[l];
        int ascent = 0, height = 0;
        auto grow = [&](size_t run) {
            if (const Metrics* m = SizeMetrics(runs[run].bold, sizes[run])) {
                ascent = std::max(ascent, m->ascent);
                height = std::max(height, m->lineSkip);
            }
        };
        if (line.empty() && !runs.empty())
            grow(lineRun[l]);
        for (const Placed& p : line)
            grow(p.token->run);

        std::vector<Piece> pieces;
        float x = 0;
        size_t i = 0;
        while (i < line.size()) {
            size_t run = line[i].token->run;
            std::string text;
            float start = x;
            for (; i < line.size() && line[i].token->run == run; ++i) {
                text += line[i].token->text;
                x += line[i].width;
            }
            if (text.find_first_not_of(' ') == std::string::npos)
                continue;
            const Rendered& r = Render(text, runs[run].bold, sizes[run]);
            if (!r.texture)
                continue;
            int fontAscent = ascent;
            if (const Metrics* m = SizeMetrics(runs[run].bold, sizes[run]))
                fontAscent = m->ascent;
            // Smaller text is lowered to the line's baseline: with a line ascent of 30 and a font
            // ascent of 20 the piece goes 10 pixels down.
            pieces.push_back({r.texture, start, y + static_cast<float>(ascent - fontAscent),
                              static_cast<float>(r.w), static_cast<float>(r.h), runs[run].color});
        }
        float offset = 0;
        // Without wrapping the room is the line itself, so the offset is 0 and alignment changes
        // nothing.
        float room = wrapWidth > 0 ? wrapWidth : x;
        if (align == Text::Align::Center)
            offset = (room - x) / 2;
        if (align == Text::Align::Right)
            offset = room - x;
        for (Piece& p : pieces) {
            p.x += offset;
            block.pieces.push_back(p);
        }
        block.width = std::max(block.width, x);
        y += static_cast<float>(height);
    }
    block.height = y;
    return block;
}

void TextRenderer::EndFrame() {
    ++frame;
    // The test keeps the unsigned subtraction from going below zero. A piece last used in frame 0
    // goes when the counter reaches 121.
    if (frame > kPieceLifetimeFrames)
        ForgetUsedBefore(frame - kPieceLifetimeFrames);
}

void TextRenderer::ForgetUndrawn() {
    ForgetUsedBefore(markFrame);
}

// Blocks hold bare pointers to these textures, so a Block from before must not be drawn after
// this.
void TextRenderer::ForgetUsedBefore(uint64_t since) {
    for (auto it = rendered.begin(); it != rendered.end();) {
        if (it->second.lastUse < since) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = rendered.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace om
