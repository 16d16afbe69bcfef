/*
 * Measures a label by laying it out with a TextRenderer on a one-pixel software renderer, so
 * nothing is shown. Measure turns the label into runs, scales the box to pixels, lets the renderer
 * lay the runs out and scales the block's size back to canvas units.
 */
#include "platform/backend/sdl/TextMeasure.h"

#include <SDL.h>

#include <vector>

#include "platform/backend/sdl/TextRenderer.h"
#include "platform/ui/Text.h"

namespace om {

// A tiny software target: layout needs a renderer to make its pieces, never a screen.
struct TextMeasure::Surface {
    SDL_Surface* pixels = nullptr;
    SDL_Renderer* renderer = nullptr;
    Surface() {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pixels)
            renderer = SDL_CreateSoftwareRenderer(pixels);
    }
    ~Surface() {
        // The renderer draws into the surface's pixels, so it goes first.
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (pixels)
            SDL_FreeSurface(pixels);
    }
};

// surface is declared before text in the class, so its renderer exists when the TextRenderer takes
// it.
TextMeasure::TextMeasure(const Assets& assets)
    : surface(std::make_unique<Surface>()),
      text(std::make_unique<TextRenderer>(surface->renderer, assets)) {}

TextMeasure::~TextMeasure() {
    // The pieces belong to the renderer: release them before it goes.
    text.reset();
}

glm::vec2 TextMeasure::Measure(const Text& label, glm::vec2 box, float pixelsPerUnit) {
    std::vector<TextRun> runs;
    if (label.richText) {
        runs = ParseRichText(label.text, label.bold, label.color, label.fontSize);
    } else {
        runs.push_back({label.text, label.bold, label.color, label.fontSize});
    }
    const glm::vec2 pixels = box * pixelsPerUnit;
    TextRenderer::Block block =
        label.bShrinkToFit
            ? text->LayoutShrunk(runs, pixelsPerUnit, pixels.x, pixels.y, label.align)
            : text->Layout(runs, pixelsPerUnit, pixels.x, label.align);
    return glm::vec2(block.width, block.height) / pixelsPerUnit;
}

}  // namespace om
