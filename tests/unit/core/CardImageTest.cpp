/*
 * Checks how an icon number and the game's current theme become a sprite, and that the icon sheets
 * fit the cells cut from them. The fixture tests draw through a CardImage on a cloned icon and
 * look at the SpriteRenderer beside it, changing the theme on the game manager between draws. The
 * CardIconConfig tests need no scene: one checks the cell rectangles of each theme, the other
 * reads the size of the image files.
 */
#include "core/CardImage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/CardIconConfig.h"
#include "unit/core/CoreFixture.h"

namespace om {
namespace {

using testing::CoreFixture;

class CardImageTest : public CoreFixture {
  protected:
    // The base SetUp has to come first, since the next line already uses its engine and
    // iconTemplate. Working on a clone leaves the template itself unpainted.
    void SetUp() override {
        CoreFixture::SetUp();
        icon = engine->Instantiate(iconTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
        view = icon->GetComponent<CardImage>();
        renderer = icon->GetComponent<SpriteRenderer>();
    }
    const CardIconConfig& config = CardIconConfig::Shared();
    GameObject* icon = nullptr;
    CardImage* view = nullptr;
    SpriteRenderer* renderer = nullptr;
};

TEST_F(CardImageTest, NumberKShowsEntryKMinusOneOfTheAppliedTheme) {
    struct Case {
        GameIcon theme;
        int number;
    };
    // Numbers start at 1 and list entries at 0, so 1 and 57 reach the first and last entries, 0
    // and 56.
    const Case cases[] = {{GameIcon::FOOD, 1},     {GameIcon::FOOD, 57}, {GameIcon::DEFAULT, 21},
                          {GameIcon::MONSTER, 31}, {GameIcon::CUTE, 57}, {GameIcon::ANIMAL3, 9}};
    for (const Case& c : cases) {
        gameManager->gameIcon = c.theme;
        view->SetImageNumber(c.number);
        EXPECT_EQ(view->ImageNumber(), c.number);
        EXPECT_EQ(renderer->sprite, (*config.ListFor(c.theme))[static_cast<size_t>(c.number - 1)])
            << "theme " << static_cast<int>(c.theme) << " number " << c.number;
        EXPECT_EQ(view->Report(), "ImageNumber=" + std::to_string(c.number));
    }
}

TEST_F(CardImageTest, ThemeIsReadAtEveryDrawNotKept) {
    gameManager->gameIcon = GameIcon::FOOD;
    view->SetImageNumber(12);
    // Changing the theme alone does not redraw; the second call with the same number has to pick
    // up the new list and must not be skipped as unchanged.
    gameManager->gameIcon = GameIcon::SEAANIMAL;
    view->SetImageNumber(12);
    EXPECT_EQ(renderer->sprite, config.seaAnimalIconSprites[11]);
}

TEST_F(CardImageTest, UpdateViewDrawsWithoutStoring) {
    view->SetImageNumber(3);
    // Number 40 is drawn from entry 39, while the stored number remains 3.
    view->UpdateView(40);
    EXPECT_EQ(view->ImageNumber(), 3);
    EXPECT_EQ(renderer->sprite, config.basicIconSprites[39]);
}

TEST_F(CardImageTest, UnknownThemeOrNumberStoresButKeepsTheSprite) {
    const Sprite templateSprite = renderer->sprite;
    struct Case {
        GameIcon theme;
        int number;
    };
    // Two themes without a list, then the numbers just outside 1 to 57. The number is stored in
    // each case, and as no case draws anything, the template's sprite must last through the whole
    // loop.
    const Case cases[] = {{static_cast<GameIcon>(9), 5},
                          {static_cast<GameIcon>(-1), 5},
                          {GameIcon::FOOD, 0},
                          {GameIcon::FOOD, 58}};
    for (const Case& c : cases) {
        gameManager->gameIcon = c.theme;
        view->SetImageNumber(c.number);
        EXPECT_EQ(view->ImageNumber(), c.number);
        EXPECT_EQ(renderer->sprite, templateSprite)
            << "theme " << static_cast<int>(c.theme) << " number " << c.number;
    }
}

TEST_F(CardImageTest, WithoutGameManagerTheSpriteStays) {
    const Sprite before = renderer->sprite;
    engine->Destroy(gameManager->gameObject);
    // Makes sure the instance is gone before the draw; otherwise the sprite would be replaced and
    // the test would say nothing about a missing manager.
    ASSERT_EQ(GameManager::Instance(), nullptr);
    view->SetImageNumber(30);
    EXPECT_EQ(view->ImageNumber(), 30);
    EXPECT_EQ(renderer->sprite, before);
}

TEST_F(CardImageTest, CloneDrawsIntoItsOwnRendererEvenBeforeItIsWoken) {
    // A clone made under an inactive parent is not woken yet; it must not paint the original.
    GameObject* hidden = engine->CreateObject("Hidden");
    // The parent is deactivated before cloning, so the clone is never active in the hierarchy.
    hidden->SetActive(false);
    GameObject* clone = engine->Instantiate(icon, glm::vec3(0.0f), glm::quat(1, 0, 0, 0), hidden);
    gameManager->gameIcon = GameIcon::FOOD;
    view->SetImageNumber(2);
    clone->GetComponent<CardImage>()->SetImageNumber(50);
    // If the clone still pointed at the original's renderer, this sprite would be entry 49 instead
    // of entry 1.
    EXPECT_EQ(renderer->sprite, config.foodIconSprites[1]);
    EXPECT_EQ(clone->GetComponent<SpriteRenderer>()->sprite, config.foodIconSprites[49]);
}

TEST(CardIconConfigTest, NineThemesOf57CellsOfTheirAtlas) {
    const CardIconConfig& config = CardIconConfig::Shared();
    struct Cell {
        int number;
        float x, y;
    };
    // Cells of 256 px in a 2048 px atlas.
    const Cell cells[] = {{1, 0, 0}, {8, 1792, 0}, {9, 0, 256}, {30, 1280, 768}, {57, 0, 1792}};
    for (int theme = 0; theme < 9; ++theme) {
        const auto* list = config.ListFor(static_cast<GameIcon>(theme));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 57u);
        for (const Cell& c : cells) {
            const Sprite& s = (*list)[static_cast<size_t>(c.number - 1)];
            EXPECT_EQ(s.texture, "icons/theme" + std::to_string(theme) + ".png");
            EXPECT_EQ(s.source.x, c.x) << "icon " << c.number;
            EXPECT_EQ(s.source.y, c.y) << "icon " << c.number;
            EXPECT_EQ(s.source.w, 256);
            EXPECT_EQ(s.source.h, 256);
            // The same world size as a 128 px cell at 22 px a unit.
            EXPECT_EQ(s.pixelsPerUnit, 44);
        }
    }
    // Comparing addresses shows that ListFor() hands out the config's own list, not a copy.
    EXPECT_EQ(config.ListFor(GameIcon::FOOD), &config.foodIconSprites);
    EXPECT_EQ(config.ListFor(GameIcon::MONSTER), &config.monsterIconSprites);
    EXPECT_EQ(config.ListFor(static_cast<GameIcon>(-1)), nullptr);
    EXPECT_EQ(config.ListFor(static_cast<GameIcon>(9)), nullptr);
}

// The baker and the game must agree on the atlas size, or every icon is cut from the wrong
// place. Reads the width and height of each baked atlas from its PNG header.
TEST(CardIconConfigTest, TheBakedAtlasesHaveTheSizeTheCellsAreCutFrom) {
    for (int theme = 0; theme < 9; ++theme) {
        const std::string path =
            std::string(ONEMATCH_TEST_ASSETS) + "/icons/theme" + std::to_string(theme) + ".png";
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type with 4
        // bytes each. Width follows at offset 16 and height at 20, so 24 bytes are enough.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        ASSERT_EQ(in.gcount(), 24) << path;
        // PNG stores integers with the highest byte first. The bytes 0, 0, 8, 0 give 8 << 8 =
        // 2048.
        auto bigEndian = [&](int at) {
            return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                   header[at + 3];
        };
        EXPECT_EQ(bigEndian(16), CardIconConfig::kAtlasPixels) << path;
        EXPECT_EQ(bigEndian(20), CardIconConfig::kAtlasPixels) << path;
    }
}

}  // namespace
}  // namespace om
