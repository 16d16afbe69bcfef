/*
 * Checks the geometry of cards: where the icons sit, that turned and scaled icons stay on the
 * opaque disc, and what the templates and pile containers are made of. The first test calls
 * CardLayout's static functions alone. The scene tests take an engine and the two templates from
 * CoreFixture and inspect or clone them. The table of levels drives the slot, fit and container
 * tests, so one row ties a level to its slot count and anchor set name.
 */
#include "core/CardLayout.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "core/CardIconConfig.h"
#include "core/CardImage.h"
#include "platform/input/Collider2D.h"
#include "unit/core/CoreFixture.h"

namespace om {
namespace {

using testing::CoreFixture;

constexpr float kCardRadius = CardLayout::kCardDiameter / 2.0f;
// 128 px at 22 px a unit, at the largest icon scale.
constexpr float kLargestIcon = 128.0f / 22.0f * 0.15f;

struct LevelSlots {
    GameLevel level;
    size_t slots;
    const char* anchorSet;
};
// The row order matters: the container test expects child i to be the anchor set of row i.
// TUTORIAL has no row because it has no slots.
const LevelSlots kLevels[] = {{GameLevel::EASY, 5, "EasyAnchors"},
                              {GameLevel::NORMAL, 6, "NormalAnchors"},
                              {GameLevel::HARD, 8, "HardAnchors"}};

TEST(CardLayoutTest, SlotsStayOnTheCardAndApartFromEachOther) {
    for (const LevelSlots& c : kLevels) {
        SCOPED_TRACE(c.anchorSet);
        const std::vector<glm::vec3> offsets = CardLayout::SlotOffsets(c.level);
        ASSERT_EQ(offsets.size(), c.slots);
        float closest = 100.0f;
        for (size_t a = 0; a < offsets.size(); ++a) {
            EXPECT_EQ(offsets[a].z, 0.0f);
            // The largest icon is about 0.87 units wide, so a slot's centre must lie at least 0.44
            // inside the rim. This counts half the width only; the scene test below covers the
            // corners.
            EXPECT_LE(glm::length(offsets[a]) + kLargestIcon / 2.0f, kCardRadius);
            // b stays below a, so each pair is measured once. The closest centres may be 0.97 *
            // 0.873 = 0.847 apart, an overlap of about 0.026.
            for (size_t b = 0; b < a; ++b)
                closest = std::min(closest, glm::distance(offsets[a], offsets[b]));
        }
        // Two icons of the largest size may touch, never overlap by more than a sliver.
        EXPECT_GE(closest, kLargestIcon * 0.97f);
    }
    EXPECT_TRUE(CardLayout::SlotOffsets(GameLevel::TUTORIAL).empty());
}

class CardLayoutSceneTest : public CoreFixture {};

// Every icon a card can show, on every slot of every level, at the smallest and largest
// scale and every turn the dealing picks, keeps its whole picture square on the opaque
// part of the card.
TEST_F(CardLayoutSceneTest, EveryIconAtAnyTurnAndScaleLiesInsideItsCard) {
    const auto* cardSprite = cardBackTemplate->GetComponent<SpriteRenderer>();
    ASSERT_NE(cardSprite, nullptr);
    // Walks right from the centre along the middle row to the first pixel that is not fully
    // opaque, so the soft edge does not count towards the radius.
    int opaque = CardLayout::kCardPixels / 2;
    while (opaque < CardLayout::kCardPixels &&
           (CardLayout::CardPixel(opaque, CardLayout::kCardPixels / 2) >> 24) == 255)
        ++opaque;
    const float discRadius =
        static_cast<float>(opaque - CardLayout::kCardPixels / 2) / cardSprite->sprite.pixelsPerUnit;
    const auto* iconSprite = iconTemplate->GetComponent<SpriteRenderer>();
    const float half = iconSprite->sprite.source.w / iconSprite->sprite.pixelsPerUnit / 2.0f;
    // Away from the origin, so a matrix that lost the card's position would fail the check.
    const glm::vec3 cardAt(0.4f, -1.0f, 0.0f);
    GameObject* card = engine->Instantiate(cardBackTemplate, cardAt, glm::quat(1, 0, 0, 0));
    card->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    for (const LevelSlots& c : kLevels) {
        const std::vector<glm::vec3> offsets = CardLayout::SlotOffsets(c.level);
        float farthest = 0.0f;
        for (const glm::vec3& offset : offsets) {
            for (float scale : {0.11f, 0.15f}) {
                // Half a turn is enough: the four corners lie symmetrically about the icon's
                // centre, so 180 degrees more gives the same four points.
                for (int degrees = 0; degrees < 180; ++degrees) {
                    GameObject* icon =
                        engine->Instantiate(iconTemplate, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
                    icon->SetParent(card, true);
                    // Position and scale are set after parenting, so they are relative to the card
                    // whatever SetParent kept.
                    icon->localPosition = offset;
                    icon->Rotate(glm::vec3(0.0f, 0.0f, static_cast<float>(degrees)));
                    icon->localScale = glm::vec3(scale, scale, 0.0f);
                    const glm::mat4 m = icon->WorldMatrix();
                    for (glm::vec2 corner : {glm::vec2(-half, -half), glm::vec2(half, -half),
                                             glm::vec2(-half, half), glm::vec2(half, half)}) {
                        // w = 1 makes the matrix apply its translation. At scale 0.15 a corner is
                        // 2.91 * 0.15 * 1.414 = 0.617 from its slot, the middle of a side only
                        // 0.436, so the corners decide the fit.
                        const glm::vec4 p = m * glm::vec4(corner, 0.0f, 1.0f);
                        farthest =
                            std::max(farthest, glm::length(glm::vec2(p) - glm::vec2(cardAt)));
                    }
                    engine->Destroy(icon);
                }
            }
        }
        EXPECT_LE(farthest, discRadius) << c.anchorSet;
    }
}

// The child order is fixed: anchor sets at 0 to 2, decor at 3. CoreFixture::Cards relies on these
// four and takes whatever follows from index 4 as cards.
TEST_F(CardLayoutSceneTest, ContainerGetsThreeInactiveAnchorSetsAndDecor) {
    GameObject* c = engine->CreateObject("Pile");
    CardLayout::BuildContainerChildren(c);
    ASSERT_EQ(c->ChildCount(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        const LevelSlots& level = kLevels[i];
        GameObject* set = c->Child(i);
        EXPECT_EQ(set->name, level.anchorSet);
        EXPECT_FALSE(set->ActiveSelf());
        const std::vector<glm::vec3> offsets = CardLayout::SlotOffsets(level.level);
        ASSERT_EQ(set->ChildCount(), level.slots);
        for (size_t s = 0; s < level.slots; ++s) {
            EXPECT_EQ(set->Child(s)->name, "Slot" + std::to_string(s));
            EXPECT_EQ(set->Child(s)->localPosition, offsets[s]);
        }
    }
    EXPECT_EQ(c->Child(3)->name, "Decor");
    EXPECT_EQ(c->Child(3)->ChildCount(), 0u);
}

TEST_F(CardLayoutSceneTest, IconTemplateCarriesSpriteColliderAndView) {
    const auto* sr = iconTemplate->GetComponent<SpriteRenderer>();
    const auto* collider = iconTemplate->GetComponent<Collider2D>();
    const auto* view = iconTemplate->GetComponent<CardImage>();
    EXPECT_EQ(iconTemplate->name, "Icon");
    ASSERT_NE(sr, nullptr);
    ASSERT_NE(collider, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(sr->sprite, CardIconConfig::Shared().basicIconSprites[0]);
    EXPECT_EQ(collider->shape, Collider2D::Shape::Circle);
    // In unscaled units this is 0.42 of the picture's width, about 2.44, against a half width of
    // 2.91.
    EXPECT_NEAR(collider->radius, 0.42f * 128.0f / 22.0f, 1e-4f);
    EXPECT_EQ(view->iconConfig, &CardIconConfig::Shared());
}

TEST_F(CardLayoutSceneTest, ClonedIconAnswersTouchesOnItsPicture) {
    GameObject* icon =
        engine->Instantiate(iconTemplate, glm::vec3(1.0f, 2.0f, 0.0f), glm::quat(1, 0, 0, 0));
    icon->localScale = glm::vec3(0.15f, 0.15f, 0.0f);
    const float halfWidth = kLargestIcon / 2.0f;
    EXPECT_EQ(Raycast2D({1.0f, 2.0f}, {0.0f, 0.0f}), icon);
    // At scale 0.15 the circle's radius is 2.44 * 0.15 = 0.367. This point is 0.8 * 0.436 = 0.349
    // out and hits; the next is 0.555 out on the diagonal, inside the square picture but outside
    // the circle.
    EXPECT_EQ(Raycast2D({1.0f + halfWidth * 0.8f, 2.0f}, {0.0f, 0.0f}), icon);
    EXPECT_EQ(Raycast2D({1.0f + halfWidth * 0.9f, 2.0f + halfWidth * 0.9f}, {0.0f, 0.0f}), nullptr)
        << "the empty corner of the picture";
}

TEST_F(CardLayoutSceneTest, CardBackIsTheCardDiameterOfGeneratedDisc) {
    const auto* sr = cardBackTemplate->GetComponent<SpriteRenderer>();
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(cardBackTemplate->name, "CardBack");
    EXPECT_EQ(sr->sprite.texture, "gen:card");
    EXPECT_NEAR(sr->sprite.source.w / sr->sprite.pixelsPerUnit, 3.3f, 1e-5f);
    EXPECT_NEAR(sr->sprite.source.h / sr->sprite.pixelsPerUnit, 3.3f, 1e-5f);

    const GeneratedTexture* tex = engine->GetAssets().Generated("gen:card");
    ASSERT_NE(tex, nullptr);
    // The lambdas below index with a fixed 512, so the size must be settled before a pixel is
    // read.
    ASSERT_EQ(tex->width, 512);
    ASSERT_EQ(tex->height, 512);
    auto at = [&](int x, int y) { return tex->rgba[static_cast<size_t>(y) * 512 + x]; };
    auto alpha = [&](int x, int y) { return static_cast<int>(at(x, y) >> 24); };
    auto channel = [&](int x, int y, int shift) {
        return static_cast<int>((at(x, y) >> shift) & 255);
    };

    EXPECT_EQ(at(256, 256), 0xFFFFFFFFu) << "white in the middle";
    EXPECT_EQ(alpha(0, 0), 0) << "clear corner";
    EXPECT_EQ(alpha(511, 256), 0) << "clear outside the disc";
    // A soft edge: a few pixels between clear and opaque along a radius.
    int partial = 0;
    // Covers 234 to 255 pixels right of the centre. Pixel 506 must be opaque and 511 clear, which
    // leaves 507 to 510, four at most, for the soft edge.
    for (int x = 490; x < 512; ++x)
        partial += (alpha(x, 256) > 0 && alpha(x, 256) < 255) ? 1 : 0;
    EXPECT_GE(partial, 2);
    EXPECT_LE(partial, 4);
    // The rim is light grey-violet: blue above red and green, clearly off white.
    const int rx = 256 + 250;
    EXPECT_EQ(alpha(rx, 256), 255);
    EXPECT_GT(channel(rx, 256, 16), channel(rx, 256, 0));
    EXPECT_GT(channel(rx, 256, 16), channel(rx, 256, 8));
    EXPECT_LT(channel(rx, 256, 0), 225);
    EXPECT_GT(channel(rx, 256, 0), 180);
    // The inner shade stays faint.
    EXPECT_GT(channel(256 + 200, 256, 0), 240);
}

}  // namespace
}  // namespace om
