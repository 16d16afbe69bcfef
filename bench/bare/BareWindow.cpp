// The yardsticks of bench/compare.sh: a bare SDL2 program that opens a window like the
// game's (540 x 960 by default, vsync renderer) and either only clears and presents, or,
// with --game-like, draws a frame shaped like the game's every frame: a full-screen textured
// background, three large textured circles and 24 small textured quads, all blended. What
// the game costs on top of SDL, the driver and the display then shows as a ratio to each.
// Usage: onematch_bare_window [--seconds S] [--game-like] [--window WxH]
// With ONEMATCH_FRAME_STATS=FILE it writes to FILE the lines the game writes: "first-frame-ns
// N" (CLOCK_REALTIME at the end of its first present) and "frame bare frames=N p50=MS
// p99=MS max=MS", the whole frame (drawing and present) of every frame after the first.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr Uint32 kFrameMillisWithoutVsync = 16;

long long RealTimeNs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// A texture of size x size painted by paint(x, y) -> 0xAARRGGBB.
template <class Paint>
SDL_Texture* MakeTexture(SDL_Renderer* renderer, int size, Paint paint) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s)
        return nullptr;
    for (int y = 0; y < size; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < size; ++x)
            row[x] = paint(x, y);
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
    SDL_FreeSurface(s);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

Uint32 Argb(int a, int r, int g, int b) {
    return static_cast<Uint32>(a) << 24 | static_cast<Uint32>(r) << 16 |
           static_cast<Uint32>(g) << 8 | static_cast<Uint32>(b);
}

// The game-like frame's three pictures: a gradient, a soft disc, and an atlas of 16 cells.
struct GameLike {
    SDL_Texture* background = nullptr;
    SDL_Texture* disc = nullptr;
    SDL_Texture* atlas = nullptr;

    explicit GameLike(SDL_Renderer* r) {
        background = MakeTexture(r, 256, [](int x, int y) {
            return Argb(255, 40 + y / 4, 20 + x / 8, 120 + (x + y) / 8);
        });
        disc = MakeTexture(r, 256, [](int x, int y) {
            const double d = std::hypot(x - 127.5, y - 127.5);
            const int a = static_cast<int>(std::clamp((127.5 - d) * 255.0, 0.0, 255.0));
            return Argb(a, 255, 255, 255);
        });
        atlas = MakeTexture(r, 512, [](int x, int y) {
            const int cx = x % 128 - 64, cy = y % 128 - 64, cell = x / 128 + 4 * (y / 128);
            const bool inside = cx * cx + cy * cy < 56 * 56;
            return inside ? Argb(255, 60 + 12 * cell, 200 - 10 * cell, 90) : Argb(0, 0, 0, 0);
        });
    }
    ~GameLike() {
        for (SDL_Texture* t : {background, disc, atlas})
            if (t)
                SDL_DestroyTexture(t);
    }
    bool Ready() const { return background && disc && atlas; }

    void Draw(SDL_Renderer* r, int w, int h, int frame) const {
        SDL_RenderCopy(r, background, nullptr, nullptr);
        // Three cards, as a Classic game shows them: the opponent's, the centre and the
        // player's.
        const int card = std::min(w * 3 / 5, h * 3 / 10);
        const int ys[3] = {h / 6 - card / 2, h / 2 - card / 2, h * 5 / 6 - card / 2};
        SDL_SetTextureColorMod(disc, 250, 245, 255);
        for (int y : ys) {
            SDL_Rect box{(w - card) / 2, y, card, card};
            SDL_RenderCopy(r, disc, nullptr, &box);
        }
        // Eight icons on each card, the atlas's cells turning over from frame to frame.
        const int icon = card / 4;
        for (int c = 0; c < 3; ++c) {
            for (int i = 0; i < 8; ++i) {
                const double a = i * 2 * M_PI / 8;
                SDL_Rect box{
                    w / 2 + static_cast<int>(std::cos(a) * card * 0.3) - icon / 2,
                    ys[c] + card / 2 + static_cast<int>(std::sin(a) * card * 0.3) - icon / 2, icon,
                    icon};
                const int cell = (i + c + frame / 30) % 16;
                SDL_Rect source{cell % 4 * 128, cell / 4 * 128, 128, 128};
                SDL_RenderCopy(r, atlas, &source, &box);
            }
        }
    }
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    auto rank = static_cast<size_t>(std::ceil(p / 100.0 * values.size()));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    bool bGameLike = false;
    int width = 540, height = 960;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (std::strcmp(argv[i], "--game-like") == 0) {
            bGameLike = true;
        } else if (std::strcmp(argv[i], "--window") == 0 && i + 1 < argc &&
                   std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
            ++i;
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S] [--game-like] [--window WxH]\n", argv[0]);
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_Window* window = SDL_CreateWindow(
        bGameLike ? "OneMatch game-like window" : "OneMatch bare window", SDL_WINDOWPOS_CENTERED,
        SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    const bool bVsync =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    std::vector<GameLike> scene;
    if (bGameLike) {
        scene.emplace_back(renderer);
        if (!scene.back().Ready()) {
            std::fprintf(stderr, "bare window: %s\n", SDL_GetError());
            return 1;
        }
    }
    const char* stats = std::getenv("ONEMATCH_FRAME_STATS");
    long long firstNs = 0;
    std::vector<double> frames;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool running = true;
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    for (int frame = 0; running && SDL_GetTicks64() < end; ++frame) {
        const Uint32 frameStart = SDL_GetTicks();
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT)
                running = false;
        }
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_SetRenderDrawColor(renderer, 30, 60, 90, 255);
        SDL_RenderClear(renderer);
        if (bGameLike) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            scene.back().Draw(renderer, w, h, frame);
        }
        SDL_RenderPresent(renderer);
        const double spent = (SDL_GetPerformanceCounter() - start) / frequency;
        if (firstNs == 0)
            firstNs = RealTimeNs();
        else
            frames.push_back(spent);
        // Held to the display's pace as the game holds itself where vsync does not.
        if (!bVsync) {
            const Uint32 ms = SDL_GetTicks() - frameStart;
            if (ms < kFrameMillisWithoutVsync)
                SDL_Delay(kFrameMillisWithoutVsync - ms);
        }
        if (frame == 0 && stats && *stats) {
            // The start is known at once: a run cut short still tells it.
            if (FILE* f = std::fopen(stats, "w")) {
                std::fprintf(f, "first-frame-ns %lld\n", firstNs);
                std::fclose(f);
            }
        }
    }
    if (stats && *stats) {
        if (FILE* f = std::fopen(stats, "w")) {
            std::fprintf(f, "first-frame-ns %lld\n", firstNs);
            std::fprintf(f, "frame bare frames=%zu p50=%.3f p99=%.3f max=%.3f\n", frames.size(),
                         Percentile(frames, 50) * 1000, Percentile(frames, 99) * 1000,
                         Percentile(frames, 100) * 1000);
            std::fclose(f);
        }
    }
    scene.clear();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
