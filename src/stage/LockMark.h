#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;

// What a player sees while a wrong touch keeps them out: their own top card dimmed and a ring
// of dots around it that goes dark, clockwise from the top, over the lock. It lies over the
// pile and turns with it. The stage shows it with the penalty and hides it in the very step
// that frees the player, so it never outlasts the lock and never ends before it.
class LockMark : public Component {
  public:
    static constexpr int kDots = 40;

    void Update() override;
    bool Animating() const override { return bShown; }
    std::string Report() const override;

    // Dims the card and fills the ring, which then drains over that many seconds of game time.
    void Show(double seconds);
    void Hide();
    bool IsShown() const { return bShown; }
    // Share of the ring still lit, 1 when shown to 0 when the time has run; 0 when hidden.
    float Left() const;
    int DotsLit() const;

    // Built by the layout: the shade over the card and the dots, top first, clockwise.
    Ref<GameObject> dim;
    std::vector<Ref<GameObject>> dots;

  private:
    void Paint();

    double shownAt = 0;
    double lockSeconds = 1;
    bool bShown = false;
};

}  // namespace om
