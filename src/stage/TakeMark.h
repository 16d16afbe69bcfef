#pragma once

#include "platform/scene/Component.h"

namespace om {

// A ring that marks, for a moment, the icon a take was won with: one on the card that flies
// to the pile and one on the card it lands on, so that everyone sees which picture matched,
// the computer's takes included. It swells once and goes; with reduced motion it stays still
// for the same time. It holds nothing up: the flight and the locks run as they would.
class TakeMark : public Cloneable<TakeMark> {
  public:
    static constexpr float kSeconds = 0.6f;
    // How much bigger than the icon the ring is at rest, and at its widest.
    static constexpr float kRestScale = 1.25f;
    static constexpr float kSwell = 0.3f;

    void Update() override;
    bool Animating() const override { return true; }
    std::string Report() const override;

    // Where the ring's size starts from: the world size of the icon it rings, over the
    // ring sprite's own.
    float baseScale = 1;
    bool bStill = false;
    int imageNumber = 0;

  private:
    float age = 0;
};

}  // namespace om
