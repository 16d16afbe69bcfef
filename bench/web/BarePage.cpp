// The yardstick of the page's start (web/test/first-frame.mjs): a bare SDL2 page, built with
// the same toolchain, libraries, shell and canvas as the game's, that only clears and presents
// at each animation frame. After its first present Module.firstFrameAt holds the milliseconds
// since the navigation began, as the game's page does.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {

SDL_Renderer* renderer = nullptr;
bool shown = false;

void Frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
    SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    if (!shown) {
        shown = true;
        EM_ASM({ Module.firstFrameAt = performance.now(); });
    }
}

}  // namespace

int main() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare page: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("OneMatch bare page", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                         960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare page: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
