// Rendered labels are textures of their own: the renderer keeps only those drawn lately, and
// lets go of a gone scene's ones.
#include "platform/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "platform/Assets.h"

namespace om {
namespace {

class TextRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        surface = SDL_CreateRGBSurfaceWithFormat(0, 108, 192, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        text = std::make_unique<TextRenderer>(renderer, assets);
    }
    // Runs even when SetUp failed half way, hence the null checks. The order matters: destroying
    // the SDL renderer frees its textures, so the TextRenderer that uses them goes first, and the
    // surface being drawn to goes last.
    void TearDown() override {
        text.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (surface)
            SDL_FreeSurface(surface);
    }
    // One frame that draws label.
    void Frame(const std::string& label) {
        TextRenderer::Block block =
            text->Layout({TextRun{label, false, Color{}, 20}}, 1, 0, Text::Align::Left);
        ASSERT_EQ(block.pieces.size(), 1u);
        ASSERT_NE(block.pieces[0].texture, nullptr);
        text->EndFrame();
    }
    Assets assets{ONEMATCH_TEST_ASSETS};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<TextRenderer> text;
};

// Two seconds at 60 frames a second make 120, and one more for the frame just drawn gives the
// bound of 121. The 300 steady frames then outlast that, so the numbers have all expired.
TEST_F(TextRendererTest, ACounterKeepsOnlyTheValuesDrawnLately) {
    for (int i = 0; i < 1000; ++i)
        Frame(std::to_string(i));
    EXPECT_LE(text->KeptPieces(), 121u) << "one value a frame, each kept two seconds at most";
    for (int i = 0; i < 300; ++i)
        Frame("steady");
    EXPECT_EQ(text->KeptPieces(), 1u) << "a label drawn every frame stays";
}

TEST_F(TextRendererTest, AGoneScenesLabelsAreLetGo) {
    Frame("title");
    // Splits the labels by when they were drawn: title came before the mark and menu after it, so
    // forgetting leaves one piece.
    text->MarkDrawn();
    Frame("menu");
    EXPECT_EQ(text->KeptPieces(), 2u);
    text->ForgetUndrawn();
    EXPECT_EQ(text->KeptPieces(), 1u);
}

}  // namespace
}  // namespace om
