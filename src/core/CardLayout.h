#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/GameEnums.h"

namespace om {

class Assets;
class GameObject;
class Random;

// Where the icons of a card lie, and the objects that the board clones and fills: a
// container's fixed children, the icon template and the card back template.
class CardLayout {
  public:
    // World units: wide enough that every icon of a HARD ring, at its largest scale and any
    // turn, stays on the white of the card.
    static constexpr float kCardDiameter = 3.3f;
    static constexpr int kCardPixels = 512;
    static constexpr const char* kCardTexture = "gen:card";
    // The centre card lies below every card dealt onto a pile (those start at order 0), so a
    // card flying off the centre is always drawn above it.
    static constexpr int kCardBackOrder = -2;
    static constexpr int kIconOrder = -1;
    // Share of the icon sprite's size that answers touches: the picture, not its empty corners.
    static constexpr float kIconHitRadius = 0.42f;
    static constexpr float kTemplateIconScale = 0.13f;

    // The look of one dealt icon: turned by a whole number of degrees and scaled flat.
    struct IconLook {
        float degrees = 0;
        float scale = 1;
    };
    static constexpr int kIconTurns = 180;  // whole degrees from 0 to 179
    static constexpr float kMinIconScale = 0.11f;
    static constexpr float kMaxIconScale = 0.15f;
    // With the large icons setting, the upper half of the sizes.
    static constexpr float kLargeIconScale = (kMinIconScale + kMaxIconScale) / 2;
    // The next icon's look, drawn from rng: the turn first, then the scale.
    static IconLook RandomIconLook(Random& rng, bool bLargeIcons = false);
    // World units across an icon's picture at scale 1, whatever the pixels of its cell.
    static float IconPictureUnits();

    // The slot anchors of a card of that level, relative to the card's centre, slot 0 first;
    // empty for a level without a deck.
    static std::vector<glm::vec3> SlotOffsets(GameLevel level);

    // Children 0 to 3 of a card container: "EasyAnchors", "NormalAnchors", "HardAnchors"
    // (inactive until the board deals at that level), each holding "Slot0".."SlotN" at the
    // slot offsets, and an empty "Decor".
    static void BuildContainerChildren(GameObject* container);

    // The icon template "Icon": a sprite of the default theme, a circle collider over the
    // picture and the icon view with the shared theme sprite set. Keep templates under an
    // inactive holder: they then neither draw nor catch touches, and their clones come out
    // active.
    static GameObject* BuildIconTemplate(GameObject* parent);
    // The card back template "CardBack", 3 world units across; registers its texture.
    static GameObject* BuildCardBackTemplate(GameObject* parent);

    // The card back picture: a white disc with a soft edge, a thin grey-violet rim and a faint
    // shade towards the rim. Registered once per asset set.
    static void RegisterCardTexture(Assets& assets);
    // One pixel of that picture, 0xAABBGGRR with straight alpha.
    static uint32_t CardPixel(int x, int y);
};

}  // namespace om
