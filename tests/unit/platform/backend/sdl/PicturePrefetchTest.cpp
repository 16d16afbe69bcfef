// The first frame's pictures are decoded on a second thread while the window is made: the
// files listed are those the frame will read, each decoded picture is handed over once, and
// the texture cache takes it in place of reading the file.
#include "platform/backend/sdl/PicturePrefetch.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/FrameRenderer.h"
#include "platform/backend/sdl/TextureCache.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "support/TempDir.h"
#include "unit/platform/EngineFixture.h"
#include "unit/platform/SolidPicture.h"

namespace om {
namespace {

constexpr uint32_t kRed = 0xFF0000FFu, kGreen = 0xFF00FF00u;  // 0xAABBGGRR

void WritePicture(const std::string& path, int side, uint32_t colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    testing::WriteSolidPicture(path, side, colour);
}

uint32_t FirstPixel(SDL_Surface* s) {
    return *static_cast<const uint32_t*>(s->pixels);
}

class PicturePrefetchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WritePicture(dir.File("ui/red.png"), 8, kRed);
        WritePicture(dir.File("ui/green.png"), 4, kGreen);
        std::ofstream(dir.File("ui/broken.png")) << "not a picture";
    }
    TempDir dir{"onematch-prefetch"};
    Assets assets{dir.Path()};
};

TEST_F(PicturePrefetchTest, HandsEachDecodedPictureOverOnce) {
    assets.RegisterGenerated("gen:dots", 3, 2, [](int x, int y) -> uint32_t {
        return 0xFF000000u | static_cast<uint32_t>(x + 3 * y);
    });
    PicturePrefetch prefetch(assets, {"ui/red.png", "ui/broken.png", "ui/gone.png", "ui/green.png",
                                      "gen:dots", "gen:unregistered"});
    // The worker paints from its own copy of the recipe.
    assets.RegisterGenerated("gen:dots", 3, 2, [](int, int) -> uint32_t { return 0; });
    struct Case {
        const char* file;
        int side;  // 0: nothing handed over
        uint32_t colour;
    } cases[] = {
        {"ui/green.png", 4, kGreen},  {"ui/red.png", 8, kRed},
        {"ui/red.png", 0, 0},      // already taken
        {"ui/broken.png", 0, 0},   // unreadable: read the usual way, which says why
        {"ui/gone.png", 0, 0},     // missing
        {"ui/unasked.png", 0, 0},  // never asked for
        {"gen:dots", 3, 0xFF000000u}, {"gen:unregistered", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SDL_Surface* picture = prefetch.Take(c.file);
        if (c.side == 0) {
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, c.side);
        EXPECT_EQ(picture->format->format, SDL_PIXELFORMAT_ABGR8888);
        EXPECT_EQ(FirstPixel(picture), c.colour);
        if (c.side == 3) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(picture->pixels) + picture->pitch);
            EXPECT_EQ(row[2], 0xFF000005u) << "painted row by row";
        }
        SDL_FreeSurface(picture);
    }
}

TEST_F(PicturePrefetchTest, NothingTakenIsFreedAndNothingAskedForStartsNoWork) {
    { PicturePrefetch untouched(assets, {"ui/red.png", "ui/green.png"}); }
    PicturePrefetch none(assets, {});
    EXPECT_EQ(none.Take("ui/red.png"), nullptr);
}

// The cache takes the decoded picture while it holds the prefetch, even when the file has
// gone since; once it lets the prefetch go, it reads files again.
TEST_F(PicturePrefetchTest, TextureCacheTakesThePrefetchedPictureInPlaceOfTheFile) {
    auto prefetch =
        std::make_unique<PicturePrefetch>(assets, std::vector<std::string>{"ui/red.png"});
    EXPECT_EQ(prefetch->Take("ui/unasked.png"), nullptr);  // waits for the decoding
    std::filesystem::remove(dir.File("ui/red.png"));
    std::filesystem::remove(dir.File("ui/green.png"));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 54, 96, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache cache(renderer, assets);
        cache.Prefetched(std::move(prefetch));
        SDL_Texture* red = cache.Get("ui/red.png");
        ASSERT_NE(red, nullptr);
        SDL_SetTextureBlendMode(red, SDL_BLENDMODE_NONE);
        ASSERT_EQ(SDL_RenderCopy(renderer, red, nullptr, nullptr), 0);
        EXPECT_EQ(FirstPixel(surface), kRed);
        cache.Prefetched(nullptr);
        EXPECT_EQ(cache.Get("ui/green.png"), nullptr) << "read from the folder, where it is gone";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The pictures listed are the ones the next frame reads: the baked half of an atlas while
// halves fit, each once, nothing for objects not shown.
TEST_F(PicturePrefetchTest, PictureFilesAreWhatTheNextFrameReads) {
    WritePicture(dir.File("icons/theme0.png"), 8, kRed);
    WritePicture(dir.File("icons/theme0@half.png"), 4, kRed);
    auto engine = testing::MakeEngine(7, dir.Path());
    GameObject* canvas = ui::Canvas();
    auto picture = [&](const std::string& name, const std::string& texture) {
        GameObject* o = ui::Panel(canvas, name, {.size = {10, 10}});
        o->GetComponent<Image>()->sprite = Sprite{texture, {0, 0, 4, 4}, 100};
        return o;
    };
    picture("Icon", "icons/theme0.png");
    picture("SameIcon", "icons/theme0.png");
    picture("Logo", "ui/red.png");
    picture("Background", "gen:bg");
    picture("Hidden", "ui/green.png")->SetActive(false);
    GameObject* world = engine->CreateObject("Sprite");
    world->AddComponent<SpriteRenderer>()->sprite = Sprite{"ui/broken.png", {0, 0, 1, 1}, 100};

    EXPECT_EQ(FrameRenderer::PictureFiles(*engine, assets, 960),
              (std::vector<std::string>{"icons/theme0@half.png", "ui/red.png", "gen:bg",
                                        "ui/broken.png"}));
    EXPECT_EQ(
        FrameRenderer::PictureFiles(*engine, assets, 1920),
        (std::vector<std::string>{"icons/theme0.png", "ui/red.png", "gen:bg", "ui/broken.png"}));
}

}  // namespace
}  // namespace om
