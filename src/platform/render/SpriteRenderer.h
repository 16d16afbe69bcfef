#pragma once

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace om {

// Draws a sprite in the world, centred on its object, from the object's world matrix.
class SpriteRenderer : public Cloneable<SpriteRenderer> {
  public:
    Sprite sprite;
    Color color;
    int sortingOrder = 0;
    std::string Report() const override;
};

}  // namespace om
