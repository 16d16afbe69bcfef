#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/render/Color.h"
#include "platform/ui/Text.h"

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace om {

class Assets;

// Lays out and renders labels in DejaVu Sans. Rendered pieces are white and cached by
// text, pixel size and weight; the caller tints them with the run's colour.
class TextRenderer {
  public:
    TextRenderer(SDL_Renderer* renderer, const Assets& assets);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // One rendered piece, placed in pixels from the top-left of the text block.
    struct Piece {
        SDL_Texture* texture = nullptr;
        float x = 0, y = 0, w = 0, h = 0;
        Color color;
    };
    struct Block {
        std::vector<Piece> pieces;
        float width = 0, height = 0;
    };
    // Runs with sizes in canvas units, pixelsPerUnit pixels to a unit, wrapped at wrapWidth
    // pixels (0: no wrapping), each line aligned within wrapWidth.
    Block Layout(const std::vector<TextRun>& runs, float pixelsPerUnit, float wrapWidth,
                 Text::Align align);
    // As Layout, wrapped at boxWidth pixels; a block wider than that or taller than boxHeight
    // (and the descent of a line) is laid out again smaller, a twentieth of its size at a time,
    // until it fits or reaches kSmallestShrink of its size.
    static constexpr float kSmallestShrink = 0.7f;
    Block LayoutShrunk(const std::vector<TextRun>& runs, float pixelsPerUnit, float boxWidth,
                       float boxHeight, Text::Align align);
    // Called once a frame; forgets pieces that have not been drawn for a while.
    void EndFrame();
    // From now on notes which pieces are drawn, for ForgetUndrawn.
    void MarkDrawn() { markFrame = frame; }
    // Forgets every piece not drawn since MarkDrawn: the labels of a scene that is gone.
    void ForgetUndrawn();
    // How many rendered pieces are kept.
    size_t KeptPieces() const { return rendered.size(); }

  private:
    // One face per weight, sized for each use: a face per size would hold a copy of the
    // font's tables and a glyph cache each.
    _TTF_Font* Font(bool bold, int pixels);
    struct Metrics {
        int ascent = 0;
        int lineSkip = 0;
    };
    // A size's line metrics and a word's width are kept, so that laying out a frame's labels
    // needs no resizing of the faces.
    const Metrics* SizeMetrics(bool bold, int pixels);
    int Width(const std::string& text, bool bold, int pixels);
    static constexpr size_t kKeptWidths = 4096;
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUse = 0;
    };
    const Rendered& Render(const std::string& text, bool bold, int pixels);
    void ForgetUsedBefore(uint64_t since);

    SDL_Renderer* renderer;
    const Assets& assets;
    struct Face {
        _TTF_Font* font = nullptr;
        int pixels = 0;
        bool bFailed = false;  // failed to open: said once, not tried again
    };
    Face faces[2];  // regular, bold
    std::map<std::pair<bool, int>, Metrics> metrics;
    std::map<std::tuple<std::string, bool, int>, int> widths;
    std::map<std::tuple<std::string, bool, int>, Rendered> rendered;
    uint64_t frame = 0;
    uint64_t markFrame = 0;
};

}  // namespace om
