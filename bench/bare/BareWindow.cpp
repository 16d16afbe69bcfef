// The yardstick of bench/compare.sh: a bare SDL2 program that opens a window like the
// game's (540 x 960, vsync renderer) and only clears and presents, so that what the game
// costs on top of SDL, the driver and the display shows as a ratio.
// Usage: onematch_bare_window [--seconds S]
// With ONEMATCH_FRAME_STATS=FILE it writes "first-frame-ns N" (CLOCK_REALTIME at the end of
// its first present) to FILE, the same line the game writes.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

long long RealTimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("OneMatch bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    const char* stats = std::getenv("ONEMATCH_FRAME_STATS");
    bool first = true;
    bool running = true;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    while (running && SDL_GetTicks64() < end) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                running = false;
        }
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
        if (first && stats && *stats) {
            first = false;
            if (FILE* f = std::fopen(stats, "w")) {
                std::fprintf(f, "first-frame-ns %lld\n", RealTimeNs());
                std::fclose(f);
            }
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
