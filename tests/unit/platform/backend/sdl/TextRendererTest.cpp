// Rendered labels are textures of their own: the renderer keeps only those drawn lately, and
// lets go of a gone scene's ones.
#include "platform/backend/sdl/TextRenderer.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/scene/Assets.h"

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
    text->MarkDrawn();
    Frame("menu");
    EXPECT_EQ(text->KeptPieces(), 2u);
    text->ForgetUndrawn();
    EXPECT_EQ(text->KeptPieces(), 1u);
}

// Every weight is one face sized for each use: labels of many sizes, laid out in any order and
// mixed within one label, measure and draw as each does with a renderer of its own.
TEST_F(TextRendererTest, LabelsOfManySizesLayOutAsEachAlone) {
    struct Case {
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases = {
        {{TextRun{"Touch to start", false, Color{}, 20}}},
        {{TextRun{"56Cards", true, Color{}, 44}}},
        {{TextRun{"VS", true, Color{}, 12}}},
        {{TextRun{"12 ", true, Color{}, 40}, TextRun{"COMBO", false, Color{}, 16}}},
        {{TextRun{"Touch to start", false, Color{}, 31}}},
    };
    auto Shape = [](const TextRenderer::Block& b) {
        std::vector<float> shape = {b.width, b.height};
        for (const auto& p : b.pieces)
            shape.insert(shape.end(), {p.x, p.y, p.w, p.h});
        return shape;
    };
    std::vector<std::vector<float>> alone;
    for (const Case& c : cases) {
        TextRenderer own(renderer, assets);
        alone.push_back(Shape(own.Layout(c.runs, 1.5f, 0, Text::Align::Left)));
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cases.size(); ++i) {
            const size_t k = pass == 0 ? i : cases.size() - 1 - i;
            EXPECT_EQ(Shape(text->Layout(cases[k].runs, 1.5f, 0, Text::Align::Left)), alone[k])
                << "case " << k << ", pass " << pass;
        }
    }
}

}  // namespace
}  // namespace om
