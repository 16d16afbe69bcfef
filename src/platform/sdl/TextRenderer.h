#pragma once

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/Color.h"
#include "platform/Text.h"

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
    // Called once a frame; forgets pieces that have not been drawn for a while.
    void EndFrame();
    // From now on notes which pieces are drawn, for ForgetUndrawn.
    void MarkDrawn() { markFrame = frame; }
    // Forgets every piece not drawn since MarkDrawn: the labels of a scene that is gone.
    void ForgetUndrawn();
    // How many rendered pieces are kept.
    size_t KeptPieces() const { return rendered.size(); }

  private:
    _TTF_Font* Font(bool bold, int pixels);
    struct Rendered {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        uint64_t lastUse = 0;
    };
    const Rendered& Render(const std::string& text, bool bold, int pixels);
    void ForgetUsedBefore(uint64_t since);

    SDL_Renderer* renderer;
    const Assets& assets;
    std::map<std::pair<bool, int>, _TTF_Font*> fonts;  // null: failed to open
    std::map<std::tuple<std::string, bool, int>, Rendered> rendered;
    uint64_t frame = 0;
    uint64_t markFrame = 0;
};

}  // namespace om
