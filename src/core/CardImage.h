#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Component.h"

namespace om {

class CardIconConfig;
class SpriteRenderer;

// The view of one icon on a card: remembers its icon number and draws that number's picture
// in the theme that the game manager holds at the moment of drawing.
class CardImage : public Cloneable<CardImage> {
  public:
    CardImage() = default;
    // A clone looks up its own renderer; it must never draw into the template's.
    CardImage(const CardImage& other);

    void Awake() override;
    std::string Report() const override;

    int ImageNumber() const { return imageNumber; }
    // Stores the number, then draws it at once.
    void SetImageNumber(int number);
    // Draws the picture of an icon number without storing it.
    void UpdateView(int number);

    SpriteRenderer* spriteRenderer = nullptr;
    const CardIconConfig* iconConfig = nullptr;
    int32_t imageNumber = 0;
};

}  // namespace om
