#include "platform/backend/sdl/TextureCache.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/PngFile.h"
#include "platform/scene/Assets.h"
#include "support/TempDir.h"
#include "unit/platform/SolidPicture.h"

namespace om {
namespace {

constexpr int kAtlas = TextureCache::kHalvedFrom;

// An atlas-sized picture: opaque red in even columns, and in odd ones a transparent black
// whose colour must not leak into the halved copy.
void RegisterAtlas(Assets& assets) {
    assets.RegisterGenerated("atlas", kAtlas, kAtlas, [](int x, int) -> uint32_t {
        return x % 2 == 0 ? 0xFF0000FFu : 0x00000000u;  // 0xAABBGGRR
    });
    assets.RegisterGenerated("small", kAtlas / 2, kAtlas / 2,
                             [](int, int) -> uint32_t { return 0xFF00FF00u; });
}

struct Stored {
    int width = 0, height = 0;
};
Stored StoredSize(SDL_Texture* texture) {
    Stored s;
    SDL_QueryTexture(texture, nullptr, nullptr, &s.width, &s.height);
    return s;
}

// A software renderer drawing into a surface of the given output size.
class TextureCacheTest : public ::testing::Test {
  protected:
    void Open(int width, int height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
    }
    // Draws into a 1080 x 1920 target, standing in for a window grown past the limits;
    // false when this SDL still reports the surface as the output.
    bool Grow() {
        big = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, 1080,
                                1920);
        int w = 0, h = 0;
        return big && SDL_SetRenderTarget(renderer, big) == 0 &&
               SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && h == 1920;
    }
    // A region of a texture drawn at side x side px, smoothly scaled when smaller, as the
    // title draws its icons.
    std::vector<uint32_t> Drawn(SDL_Texture* texture, const SDL_Rect& region, int side) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        const SDL_Rect at{0, 0, side, side};
        EXPECT_EQ(SDL_RenderCopy(renderer, texture, &region, &at), 0);
        std::vector<uint32_t> pixels;
        for (int y = 0; y < side; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
            pixels.insert(pixels.end(), row, row + side);
        }
        return pixels;
    }
    // The cell folder of icons/theme0.png, with the atlas's size.
    void MakeCellFolder() {
        std::filesystem::create_directories(dir.Path() + "/icons/theme0-cells");
        std::ofstream(dir.Path() + "/icons/theme0-cells/size.txt") << kAtlas << " " << kAtlas;
    }
    // The texture a put-off cache gives for icons/theme0.png, of the atlas's size.
    SDL_Texture* PutOffAtlas(TextureCache& cache) {
        cache.PutOffUploads();
        SDL_Texture* texture = cache.Get("icons/theme0.png");
        int w = 0, h = 0;
        EXPECT_TRUE(texture && cache.Size(texture, w, h));
        EXPECT_EQ(w, kAtlas);
        EXPECT_EQ(h, kAtlas);
        return texture;
    }
    void TearDown() override {
        if (big)
            SDL_DestroyTexture(big);
        big = nullptr;
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    TempDir dir{"onematch-texture-cache"};
    Assets assets{dir.Path()};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* big = nullptr;
};

TEST_F(TextureCacheTest, LargePictureIsHalvedOnlyWhileTheOutputIsSmall) {
    struct Case {
        int width, height;
        int stored;  // the atlas texture's side
    } cases[] = {
        {540, 960, kAtlas / 2},
        {360, 640, kAtlas / 2},
        {720, TextureCache::kHalvedUpTo, kAtlas / 2},
        {720, TextureCache::kHalvedUpTo + 1, kAtlas},
        {1080, 1920, kAtlas},
    };
    RegisterAtlas(assets);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        {
            TextureCache cache(renderer, assets);
            SDL_Texture* atlas = cache.Get("gen:atlas");
            ASSERT_NE(atlas, nullptr);
            EXPECT_EQ(StoredSize(atlas).width, c.stored);
            EXPECT_EQ(StoredSize(atlas).height, c.stored);
            // Cells are placed in the picture's own pixels, whatever it is kept at.
            int w = 0, h = 0;
            ASSERT_TRUE(cache.Size(atlas, w, h));
            EXPECT_EQ(w, kAtlas);
            EXPECT_EQ(h, kAtlas);
            // A smaller picture is kept as it is.
            SDL_Texture* small = cache.Get("gen:small");
            ASSERT_TRUE(cache.Size(small, w, h));
            EXPECT_EQ(w, kAtlas / 2);
            EXPECT_EQ(StoredSize(small).width, kAtlas / 2);
        }
        TearDown();
        renderer = nullptr;
        surface = nullptr;
    }
}

TEST_F(TextureCacheTest, HalvedPixelsKeepTheirColourBesideTransparentOnes) {
    RegisterAtlas(assets);
    Open(540, 960);
    TextureCache cache(renderer, assets);
    SDL_Texture* atlas = cache.Get("gen:atlas");
    ASSERT_NE(atlas, nullptr);
    // Draw a corner of the halved atlas one texel to a pixel, without blending.
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
    SDL_Rect part{0, 0, 8, 8};
    ASSERT_EQ(SDL_RenderCopy(renderer, atlas, &part, &part), 0);
    const auto pixel = static_cast<const uint32_t*>(surface->pixels)[3];
    EXPECT_EQ(pixel & 0xFF, 0xFFu) << std::hex << pixel;  // full red, not darkened
    EXPECT_EQ((pixel >> 8) & 0xFF, 0u);
    EXPECT_NEAR(static_cast<int>(pixel >> 24), 128, 1);
}

TEST_F(TextureCacheTest, GrownOutputLoadsThePictureInFull) {
    RegisterAtlas(assets);
    Open(540, 960);
    TextureCache cache(renderer, assets);
    ASSERT_EQ(StoredSize(cache.Get("gen:atlas")).width, kAtlas / 2);
    if (!Grow())
        GTEST_SKIP() << "this SDL reports the surface, not the target, as the output";
    int w = 0, h = 0;
    SDL_Texture* atlas = cache.Get("gen:atlas");
    EXPECT_EQ(StoredSize(atlas).width, kAtlas);
    ASSERT_TRUE(cache.Size(atlas, w, h));
    EXPECT_EQ(w, kAtlas);
    // Going small again keeps the full picture: nothing is reloaded for a shrink.
    SDL_SetRenderTarget(renderer, nullptr);
    EXPECT_EQ(cache.Get("gen:atlas"), atlas);
}

using testing::WriteSolidPicture;

TEST_F(TextureCacheTest, BakedHalfIsReadInsteadOfTheFullPictureWhileHalvesFit) {
    constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u;
    std::filesystem::create_directories(dir.File("icons"));
    WriteSolidPicture(dir.File("icons/full.png"), kAtlas, kRed);
    WriteSolidPicture(dir.File("icons/both.png"), kAtlas, kRed);
    // Green, so that the picture drawn tells which file it came from.
    WriteSolidPicture(dir.File("icons/both@half.png"), kAtlas / 2, kGreen);
    struct Case {
        const char* name;
        int width, height;
        int stored;
        uint32_t colour;
    } cases[] = {
        {"icons/both.png", 540, 960, kAtlas / 2, kGreen},
        {"icons/full.png", 540, 960, kAtlas / 2, kRed},  // no half: halved here
        {"icons/both.png", 1080, 1920, kAtlas, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.height));
        Open(c.width, c.height);
        {
            TextureCache cache(renderer, assets);
            SDL_Texture* atlas = cache.Get(c.name);
            ASSERT_NE(atlas, nullptr);
            EXPECT_EQ(StoredSize(atlas).width, c.stored);
            int w = 0, h = 0;
            ASSERT_TRUE(cache.Size(atlas, w, h));
            EXPECT_EQ(w, kAtlas);
            EXPECT_EQ(h, kAtlas);
            SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_NONE);
            SDL_Rect part{0, 0, 8, 8};
            ASSERT_EQ(SDL_RenderCopy(renderer, atlas, &part, &part), 0);
            EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[0], c.colour);
        }
        TearDown();
        renderer = nullptr;
        surface = nullptr;
    }
}

// A large picture is kept at the size it is drawn at, never above what the output allows,
// and a larger copy replaces it once it is drawn larger.
TEST_F(TextureCacheTest, LargePictureIsKeptAtTheSizeItIsDrawn) {
    std::filesystem::create_directories(dir.File("icons"));
    WriteSolidPicture(dir.File("icons/both.png"), kAtlas, 0xFF0000FFu);
    WriteSolidPicture(dir.File("icons/both@half.png"), kAtlas / 2, 0xFF00FF00u);
    const struct {
        const char* name;
        int height;
        std::vector<float> scales;  // drawn at these, one frame each
        int stored;
    } cases[] = {
        {"unknown scale: as the output allows", 960, {0}, kAtlas / 2},
        {"a tenth of its size: a quarter", 960, {0.1f}, kAtlas / 4},
        {"0.4: half", 960, {0.4f}, kAtlas / 2},
        {"0.8 on a small output: still half", 960, {0.8f}, kAtlas / 2},
        {"0.8 on a large output: whole", 1920, {0.8f}, kAtlas},
        {"0.3 on a large output: half", 1920, {0.3f}, kAtlas / 2},
        {"a quarter, then drawn at 0.4: half", 960, {0.1f, 0.4f}, kAtlas / 2},
        {"half, then drawn smaller: stays half", 960, {0.4f, 0.1f}, kAtlas / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.height / 2 + 60, c.height);
        {
            TextureCache cache(renderer, assets);
            SDL_Texture* texture = nullptr;
            for (float scale : c.scales) {
                cache.BeginFrame();
                texture = cache.Get("icons/both.png", 0, false, scale);
                ASSERT_NE(texture, nullptr);
            }
            EXPECT_EQ(StoredSize(texture).width, c.stored);
            int w = 0, h = 0;
            ASSERT_TRUE(cache.Size(texture, w, h));
            EXPECT_EQ(w, kAtlas) << "the picture's own size, whatever it is kept at";
            EXPECT_EQ(cache.Get("icons/both.png", 0, false, c.scales.back()), texture);
        }
        TearDown();
        renderer = nullptr;
        surface = nullptr;
    }
}

TEST_F(TextureCacheTest, TurnedPictureIsKeptAtHalfSizeOnlyWhileTheHalfCoversItsDrawnSize) {
    // A logo-sized picture, red: turned by 120 degrees it is green.
    assets.RegisterGenerated("logo", 960, 420, [](int, int) -> uint32_t { return 0xFF0000FFu; });
    struct Case {
        int width, height;
        int stored;  // the turned texture's width
    } cases[] = {
        {540, 960, 480},
        {360, 640, 480},
        {600, TextureCache::kTurnedHalvedUpTo + 1, 960},
        {1080, 1920, 960},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Open(c.width, c.height);
        {
            TextureCache cache(renderer, assets);
            SDL_Texture* logo = cache.Get("gen:logo", 120);
            ASSERT_NE(logo, nullptr);
            EXPECT_EQ(StoredSize(logo).width, c.stored);
            int w = 0, h = 0;
            ASSERT_TRUE(cache.Size(logo, w, h));
            EXPECT_EQ(w, 960);
            EXPECT_EQ(h, 420);
            SDL_SetTextureBlendMode(logo, SDL_BLENDMODE_NONE);
            SDL_Rect part{0, 0, 8, 8};
            ASSERT_EQ(SDL_RenderCopy(renderer, logo, &part, &part), 0);
            EXPECT_EQ(static_cast<const uint32_t*>(surface->pixels)[0], 0xFF00FF00u);
        }
        TearDown();
        renderer = nullptr;
        surface = nullptr;
    }
}

TEST_F(TextureCacheTest, GrownOutputTurnsThePictureInFull) {
    assets.RegisterGenerated("logo", 960, 420, [](int, int) -> uint32_t { return 0xFF0000FFu; });
    Open(540, 960);
    TextureCache cache(renderer, assets);
    ASSERT_EQ(StoredSize(cache.Get("gen:logo", 120)).width, 480);
    if (!Grow())
        GTEST_SKIP() << "this SDL reports the surface, not the target, as the output";
    int w = 0, h = 0;
    SDL_Texture* logo = cache.Get("gen:logo", 130);
    EXPECT_EQ(StoredSize(logo).width, 960);
    ASSERT_TRUE(cache.Size(logo, w, h));
    EXPECT_EQ(w, 960);
    SDL_SetRenderTarget(renderer, nullptr);
    EXPECT_EQ(cache.Get("gen:logo", 140), logo) << "a shrink keeps the full picture";
}

TEST_F(TextureCacheTest, PutOffPictureHoldsTheCellsAFrameDrawsAndTheRestOnceFinished) {
    // An atlas whose every pixel differs from its neighbours, so that any pixel missing or out
    // of place shows.
    assets.RegisterGenerated("cells", kAtlas, kAtlas, [](int x, int y) -> uint32_t {
        return 0xFF000000u |
               (((static_cast<uint32_t>(x) * 2654435761u) ^ (y * 40503u)) & 0xFFFFFFu);
    });
    Open(1170, 2079);  // too tall for halves: the atlas is kept in full
    TextureCache whole(renderer, assets);
    TextureCache putOff(renderer, assets);
    putOff.PutOffUploads();
    SDL_Texture* full = whole.Get("gen:cells");
    SDL_Texture* part = putOff.Get("gen:cells");
    ASSERT_NE(full, nullptr);
    ASSERT_NE(part, nullptr);
    auto drawn = [&](SDL_Texture* texture, const SDL_Rect& cell, int side) {
        return Drawn(texture, cell, side);
    };
    const SDL_Rect asked{512, 256, 256, 256}, other{1280, 1792, 256, 256};
    putOff.Need(part, {512, 256, 256, 256});
    for (int side : {256, 150}) {
        SCOPED_TRACE("drawn at " + std::to_string(side));
        EXPECT_EQ(drawn(part, asked, side), drawn(full, asked, side));
        EXPECT_NE(drawn(part, other, side), drawn(full, other, side)) << "not sent before asked";
    }
    putOff.FinishUploads();
    EXPECT_EQ(drawn(part, other, 256), drawn(full, other, 256));
    EXPECT_EQ(drawn(part, asked, 150), drawn(full, asked, 150));
    // Once finished, a new big picture is sent whole at once.
    assets.RegisterGenerated("more", kAtlas, kAtlas,
                             [](int, int) -> uint32_t { return 0xFF00FF00u; });
    SDL_Texture* more = putOff.Get("gen:more");
    EXPECT_EQ(drawn(more, other, 8)[0], 0xFF00FF00u);
}

// A picture whose hue turns (the title logo) is drawn from its one turned texture from the
// first frame on, while the turn is still 0: no plain copy is made beside it.
TEST_F(TextureCacheTest, TurningPictureIsKeptOnlyTurnedEvenAtNoTurn) {
    assets.RegisterGenerated("logo", 960, 420, [](int, int) -> uint32_t { return 0xFF0000FFu; });
    Open(540, 960);
    TextureCache cache(renderer, assets);
    SDL_Texture* logo = cache.Get("gen:logo", 0, true);
    ASSERT_NE(logo, nullptr);
    int access = -1;
    SDL_QueryTexture(logo, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING) << "the turned texture, not a plain one";
    EXPECT_EQ(StoredSize(logo).width, 480);
    SDL_SetTextureBlendMode(logo, SDL_BLENDMODE_NONE);
    auto corner = [&] {
        SDL_Rect part{0, 0, 8, 8};
        EXPECT_EQ(SDL_RenderCopy(renderer, logo, &part, &part), 0);
        return static_cast<const uint32_t*>(surface->pixels)[0];
    };
    // The first draw, unturned, is the picture as it is: red; its first turn makes it green.
    EXPECT_EQ(corner(), 0xFF0000FFu);
    EXPECT_EQ(cache.Get("gen:logo", 120, true), logo);
    EXPECT_EQ(corner(), 0xFF00FF00u);
    EXPECT_EQ(cache.Get("gen:logo"), logo) << "back at no turn: still the one texture";
    // At no turn the picture is as it is: red.
    cache.Get("gen:logo", 0, true);
    EXPECT_EQ(corner(), 0xFF0000FFu);
}

// Generated pixels are worked out only when a texture is made of them, straight into what
// is uploaded: the assets keep no copy of them beside the texture.
TEST_F(TextureCacheTest, GeneratedPixelsAreWorkedOutOnlyWhenATextureIsMadeOfThem) {
    static int worked = 0;
    worked = 0;
    assets.RegisterGenerated("gen:count", 4, 2, [](int x, int y) -> uint32_t {
        ++worked;
        return 0xFF000000u | static_cast<uint32_t>(x + 4 * y);
    });
    EXPECT_EQ(worked, 0) << "nothing is worked out at registration";
    Open(540, 960);
    TextureCache cache(renderer, assets);
    SDL_Texture* texture = cache.Get("gen:count");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(worked, 8);
    EXPECT_EQ(cache.Get("gen:count"), texture);
    EXPECT_EQ(worked, 8) << "the texture is kept, not made again";
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_Rect all{0, 0, 4, 2};
    ASSERT_EQ(SDL_RenderCopy(renderer, texture, &all, &all), 0);
    const auto* out = static_cast<const uint32_t*>(surface->pixels);
    const int stride = surface->pitch / 4;
    EXPECT_EQ(out[0], 0xFF000000u);
    EXPECT_EQ(out[3], 0xFF000003u);
    EXPECT_EQ(out[stride + 1], 0xFF000005u) << "rows in their place";
    const GeneratedTexture* pixels = assets.Generated("gen:count");
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(worked, 16) << "the assets held no copy";
    EXPECT_EQ(pixels->rgba[5], 0xFF000005u);
    assets.Generated("gen:count");
    EXPECT_EQ(worked, 16) << "asked for again, they are kept";
}

// The cache lets go of what was not asked for since the mark, a turned picture included,
// and keeps the rest.
TEST_F(TextureCacheTest, LetsGoOfWhatWasNotDrawnSinceTheMark) {
    static int logoTurns = 0, gonePainted = 0;
    logoTurns = gonePainted = 0;
    assets.RegisterGenerated("gen:kept", 4, 4, [](int, int) { return 0xFF00FF00u; });
    assets.RegisterGenerated("gen:gone", 4, 4, [](int, int) {
        ++gonePainted;
        return 0xFF0000FFu;
    });
    assets.RegisterGenerated("gen:logo", 4, 4, [](int, int) {
        ++logoTurns;
        return 0xFF0000FFu;
    });
    Open(54, 96);
    TextureCache cache(renderer, assets);
    SDL_Texture* kept = cache.Get("gen:kept");
    ASSERT_NE(cache.Get("gen:gone"), nullptr);
    ASSERT_NE(cache.Get("gen:logo", 120), nullptr);
    cache.ForgetUndrawn();
    EXPECT_EQ(logoTurns, 16) << "without a mark nothing is let go";
    cache.MarkDrawn();
    EXPECT_EQ(cache.Get("gen:kept"), kept);
    cache.ForgetUndrawn();
    EXPECT_EQ(cache.Get("gen:kept"), kept);
    ASSERT_NE(cache.Get("gen:gone"), nullptr);
    EXPECT_EQ(gonePainted, 32) << "made again";
    ASSERT_NE(cache.Get("gen:logo", 130), nullptr);
    EXPECT_EQ(logoTurns, 32) << "the turned picture was made again";
}

// An atlas file whose every pixel differs from its neighbours (shifted by seed), and the
// cells cut out beside it as the page's assets have them.
PixelImage AtlasPicture(uint32_t seed) {
    PixelImage image{kAtlas, kAtlas, {}};
    image.rgba.resize(static_cast<size_t>(kAtlas) * kAtlas);
    for (int y = 0; y < kAtlas; ++y) {
        for (int x = 0; x < kAtlas; ++x)
            image.rgba[static_cast<size_t>(y) * kAtlas + x] =
                0xFF000000u |
                (((static_cast<uint32_t>(x) * 2654435761u) ^ (y * 40503u + seed)) & 0xFFFFFFu);
    }
    return image;
}
PixelImage Cut(const PixelImage& image, int x0, int y0, int x1, int y1) {
    PixelImage cut{x1 - x0, y1 - y0, {}};
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x)
            cut.rgba.push_back(image.At(x, y));
    }
    return cut;
}

TEST_F(TextureCacheTest, PutOffPictureWithCellsBesideItReadsOnlyTheCellsUntilFinished) {
    const PixelImage atlas = AtlasPicture(0);
    MakeCellFolder();
    ASSERT_TRUE(SavePng(atlas, assets.Path("icons/theme0.png"), nullptr));
    constexpr int kCell = 256;
    struct Cell {
        int x, y;
    };
    // Inside, at the top right corner (no pixel around it there) and at the bottom edge; no
    // cell at 0, 0.
    for (Cell c : {Cell{512, 256}, Cell{kAtlas - kCell, 0}, Cell{0, kAtlas - kCell}}) {
        const std::string file = TextureCache::CellName("icons/theme0.png", c.x, c.y);
        ASSERT_TRUE(
            SavePng(Cut(atlas, std::max(0, c.x - 1), std::max(0, c.y - 1),
                        std::min(kAtlas, c.x + kCell + 1), std::min(kAtlas, c.y + kCell + 1)),
                    assets.Path(file), nullptr));
    }
    // A cell cut without its pixel around is not taken for one.
    ASSERT_TRUE(SavePng(Cut(atlas, 1024, 1024, 1024 + kCell, 1024 + kCell),
                        assets.Path(TextureCache::CellName("icons/theme0.png", 1024, 1024)),
                        nullptr));
    Open(1170, 2079);  // too tall for halves
    TextureCache whole(renderer, assets);
    SDL_Texture* full = whole.Get("icons/theme0.png");
    ASSERT_NE(full, nullptr);
    TextureCache putOff(renderer, assets);
    SDL_Texture* part = PutOffAtlas(putOff);
    ASSERT_NE(part, nullptr);
    // The atlas changes under it: what the cells give shows they, not the atlas, were read.
    ASSERT_TRUE(SavePng(AtlasPicture(7), assets.Path("icons/theme0.png"), nullptr));
    for (Cell c : {Cell{512, 256}, Cell{kAtlas - kCell, 0}, Cell{0, kAtlas - kCell}}) {
        SCOPED_TRACE("cell at " + std::to_string(c.x) + ", " + std::to_string(c.y));
        putOff.Need(part, {static_cast<float>(c.x), static_cast<float>(c.y), kCell, kCell});
        const SDL_Rect region{c.x, c.y, kCell, kCell};
        for (int side : {256, 150})
            EXPECT_EQ(Drawn(part, region, side), Drawn(full, region, side));
    }
    // A region no cell holds decodes the atlas itself, as it is now.
    TextureCache changed(renderer, assets);
    SDL_Texture* now = changed.Get("icons/theme0.png");
    const SDL_Rect badCut{1024, 1024, kCell, kCell}, none{1280, 1792, kCell, kCell};
    putOff.Need(part, {1024, 1024, kCell, kCell});
    EXPECT_EQ(Drawn(part, badCut, 150), Drawn(now, badCut, 150));
    EXPECT_NE(Drawn(part, none, 150), Drawn(now, none, 150)) << "not sent before asked";
    putOff.FinishUploads();
    EXPECT_EQ(Drawn(part, none, 150), Drawn(now, none, 150));
}

TEST_F(TextureCacheTest, PictureReadFromItsCellsIsSentWholeOnceItsFileArrives) {
    const PixelImage atlas = AtlasPicture(3);
    MakeCellFolder();
    ASSERT_TRUE(SavePng(atlas, dir.Path() + "/atlas.png", nullptr));
    ASSERT_TRUE(SavePng(Cut(atlas, 511, 255, 769, 513),
                        assets.Path(TextureCache::CellName("icons/theme0.png", 512, 256)),
                        nullptr));
    Open(1170, 2079);
    TextureCache putOff(renderer, assets);
    SDL_Texture* part = PutOffAtlas(putOff);
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(SavePng(atlas, assets.Path("icons/theme0.png"), nullptr));
    TextureCache whole(renderer, assets);
    SDL_Texture* full = whole.Get("icons/theme0.png");
    std::filesystem::remove(assets.Path("icons/theme0.png"));
    putOff.Need(part, {512, 256, 256, 256});
    const SDL_Rect cell{512, 256, 256, 256}, other{1280, 1792, 256, 256};
    EXPECT_EQ(Drawn(part, cell, 150), Drawn(full, cell, 150));
    EXPECT_FALSE(putOff.FinishUploads()) << "the picture has not arrived";
    EXPECT_FALSE(putOff.FinishUploads());
    EXPECT_NE(Drawn(part, other, 150), Drawn(full, other, 150));
    std::filesystem::rename(dir.Path() + "/atlas.png", assets.Path("icons/theme0.png"));
    EXPECT_TRUE(putOff.FinishUploads());
    EXPECT_EQ(Drawn(part, other, 150), Drawn(full, other, 150));
    EXPECT_EQ(Drawn(part, cell, 150), Drawn(full, cell, 150));
    EXPECT_TRUE(putOff.FinishUploads()) << "nothing left";
}

// A scene change can let go of a picture whose file is still on its way (the page's later
// package): its put-off upload goes with it, and the file's arrival sends nothing to the
// texture that is gone; a later frame asking for it again gets a new one, whole.
TEST_F(TextureCacheTest, PutOffPictureLetGoBeforeItsFileArrivesIsForgottenWithIt) {
    const PixelImage atlas = AtlasPicture(5);
    MakeCellFolder();
    ASSERT_TRUE(SavePng(atlas, dir.Path() + "/atlas.png", nullptr));
    Open(1170, 2079);
    TextureCache cache(renderer, assets);
    ASSERT_NE(PutOffAtlas(cache), nullptr);
    EXPECT_FALSE(cache.FinishUploads()) << "the picture has not arrived";
    cache.MarkDrawn();
    cache.ForgetUndrawn();
    EXPECT_TRUE(cache.FinishUploads()) << "nothing is left waiting for a texture that is gone";
    std::filesystem::rename(dir.Path() + "/atlas.png", assets.Path("icons/theme0.png"));
    SDL_Texture* again = cache.Get("icons/theme0.png");
    ASSERT_NE(again, nullptr);
    TextureCache whole(renderer, assets);
    const SDL_Rect other{1280, 1792, 256, 256};
    EXPECT_EQ(Drawn(again, other, 150), Drawn(whole.Get("icons/theme0.png"), other, 150));
}

TEST(TextureCacheHalfNameTest, NamesTheCopyBesideAPngFile) {
    EXPECT_EQ(TextureCache::HalfName("icons/theme3.png"), "icons/theme3@half.png");
    EXPECT_EQ(TextureCache::HalfName("gen:atlas"), "");
    EXPECT_EQ(TextureCache::HalfName("sounds/tap.wav"), "");
    EXPECT_EQ(TextureCache::HalfName(".png"), "");
    EXPECT_EQ(TextureCache::CellName("icons/theme0.png", 512, 1792),
              "icons/theme0-cells/512-1792.png");
    EXPECT_EQ(TextureCache::CellName("gen:atlas", 0, 0), "");
}

}  // namespace
}  // namespace om
