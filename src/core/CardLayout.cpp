/*
 * Computes where a card's icons lie and builds the scene objects that show them. SlotOffsets turns
 * a level into positions, which BuildContainerChildren makes into anchor objects under a
 * container. The two template builders set up the icon and the card back, whose picture CardPixel
 * computes one pixel at a time as a generated texture. Pixel sizes are divided by pixels per unit
 * to get world sizes.
 */
#include "core/CardLayout.h"

#include <algorithm>
#include <cmath>

#include "core/CardIconConfig.h"
#include "core/CardImage.h"
#include "platform/input/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Random.h"

namespace om {

namespace {

// A centre icon with a ring around it. The ring radius keeps neighbours about one largest
// icon (0.87 units) apart, and a largest icon turned by 45 degrees (0.62 units from its
// centre to a corner) inside the card's 1.63 unit opaque disc.
struct Ring {
    int around;
    float radius;
    float firstAngleDegrees;
};

// Ring icons plus the centre one make 5, 6 and 8 slots for the three levels; a zero ring marks a
// level without a layout.
Ring RingOf(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return {4, 0.92f, 45.0f};
        case GameLevel::NORMAL:
            return {5, 0.96f, 90.0f};
        case GameLevel::HARD:
            return {7, 1.0f, 90.0f};
        default:
            return {0, 0.0f, 0.0f};
    }
}

const char* kAnchorSetNames[] = {"EasyAnchors", "NormalAnchors", "HardAnchors"};
constexpr GameLevel kLevels[] = {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD};

float SmoothStep(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

uint32_t Pack(float r, float g, float b, float a) {
    auto c = [](float v) {
        return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return c(r) | (c(g) << 8) | (c(b) << 16) | (c(a) << 24);
}

}  // namespace

CardLayout::IconLook CardLayout::RandomIconLook(Random& rng, bool bLargeIcons) {
    IconLook look;
    look.degrees = static_cast<float>(rng.Range(0, kIconTurns));
    look.scale = rng.Range(bLargeIcons ? kLargeIconScale : kMinIconScale, kMaxIconScale);
    return look;
}

float CardLayout::IconPictureUnits() {
    // 256 / 44, about 5.82 units; at the largest scale of 0.15 that is the 0.87 units the ring
    // radii allow for.
    return static_cast<float>(CardIconConfig::kCellPixels) / CardIconConfig::kPixelsPerUnit;
}

std::vector<glm::vec3> CardLayout::SlotOffsets(GameLevel level) {
    const Ring ring = RingOf(level);
    if (ring.around == 0)
        return {};
    std::vector<glm::vec3> offsets{glm::vec3(0.0f)};
    for (int k = 0; k < ring.around; ++k) {
        // Even steps around the circle: for EASY, k = 1 gives 45 + 90 = 135 degrees, an offset of
        // about (-0.65, 0.65).
        float a = glm::radians(ring.firstAngleDegrees +
                               360.0f * static_cast<float>(k) / static_cast<float>(ring.around));
        offsets.emplace_back(ring.radius * std::cos(a), ring.radius * std::sin(a), 0.0f);
    }
    return offsets;
}

void CardLayout::BuildContainerChildren(GameObject* container) {
    Engine& engine = Engine::Get();
    for (size_t i = 0; i < std::size(kLevels); ++i) {
        GameObject* set = engine.CreateObject(kAnchorSetNames[i], container);
        const std::vector<glm::vec3> offsets = SlotOffsets(kLevels[i]);
        for (size_t s = 0; s < offsets.size(); ++s) {
            GameObject* anchor = engine.CreateObject("Slot" + std::to_string(s), set);
            anchor->localPosition = offsets[s];
        }
        set->SetActive(false);
    }
    engine.CreateObject("Decor", container);
}

GameObject* CardLayout::BuildIconTemplate(GameObject* parent) {
    GameObject* icon = Engine::Get().CreateObject("Icon", parent);
    icon->localScale = glm::vec3(kTemplateIconScale, kTemplateIconScale, 0.0f);
    auto* sr = icon->AddComponent<SpriteRenderer>();
    sr->sprite = CardIconConfig::AtlasSprite(static_cast<int>(GameIcon::DEFAULT), 1);
    sr->sortingOrder = kIconOrder;
    auto* collider = icon->AddComponent<Collider2D>();
    collider->shape = Collider2D::Shape::Circle;
    // Radius before the object's scale: 0.42 * 256 / 44 is about 2.44 units, or 0.32 at the
    // template scale of 0.13.
    collider->radius = kIconHitRadius * sr->sprite.source.w / sr->sprite.pixelsPerUnit;
    auto* view = icon->AddComponent<CardImage>();
    view->iconConfig = &CardIconConfig::Shared();
    return icon;
}

GameObject* CardLayout::BuildCardBackTemplate(GameObject* parent) {
    Engine& engine = Engine::Get();
    RegisterCardTexture(engine.GetAssets());
    GameObject* cardBack = engine.CreateObject("CardBack", parent);
    cardBack->localScale = glm::vec3(1.0f, 1.0f, 0.0f);
    auto* sr = cardBack->AddComponent<SpriteRenderer>();
    sr->sprite.texture = kCardTexture;
    sr->sprite.source =
        Rect{0, 0, static_cast<float>(kCardPixels), static_cast<float>(kCardPixels)};
    sr->sprite.pixelsPerUnit = static_cast<float>(kCardPixels) / kCardDiameter;
    sr->sortingOrder = kCardBackOrder;
    return cardBack;
}

uint32_t CardLayout::CardPixel(int x, int y) {
    const float centre = kCardPixels * 0.5f;
    const float outer = centre - 3.0f;  // room for the soft edge inside the texture
    // Half a pixel is added to measure from the pixel's middle, which keeps the disc symmetric:
    // columns 0 and 511 lie equally far from the centre.
    const float dx = static_cast<float>(x) + 0.5f - centre;
    const float dy = static_cast<float>(y) + 0.5f - centre;
    const float d = std::sqrt(dx * dx + dy * dy);

    // About 2.5 pixels of anti-aliased edge.
    const float alpha = std::clamp((outer - d) / 2.5f + 0.5f, 0.0f, 1.0f);
    // Coverage is one half at d = 253 and reaches zero at 254.25, still inside the 256 pixel half
    // width; the corners end here.
    if (alpha <= 0.0f)
        return 0;

    // Faint shade growing towards the rim, with a touch of violet, so the disc reads as paper.
    const float t = d / outer;
    // The fourth power holds the shade back to the edge: 0.06 at the rim but under 0.004 halfway
    // out. Green loses most and blue least, which gives the violet.
    const float shade = 0.06f * t * t * t * t;
    float r = 1.0f - shade * 1.1f;
    float g = 1.0f - shade * 1.2f;
    float b = 1.0f - shade * 0.6f;

    // A thin light grey-violet rim just inside the edge.
    const float rim = SmoothStep(outer - 11.0f, outer - 8.0f, d);
    const float rimR = 0.80f, rimG = 0.77f, rimB = 0.89f;
    r += (rimR - r) * rim;
    g += (rimG - g) * rim;
    b += (rimB - b) * rim;
    return Pack(r, g, b, alpha);
}

void CardLayout::RegisterCardTexture(Assets& assets) {
    // Lets the card back template be built more than once against the same assets without
    // registering the name again.
    if (assets.HasGenerated(kCardTexture))
        return;
    assets.RegisterGenerated(kCardTexture, kCardPixels, kCardPixels, &CardPixel);
}

}  // namespace om
