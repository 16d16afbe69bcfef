#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;
class TabButton;

// Shows one content panel at a time, the first one at start, and marks its tab button as
// selected. The buttons are optional; the shop drives its pages with one of these too.
class TabPanel : public Component {
  public:
    void Start() override;
    // At least one panel, every one wired, and every button given wired.
    std::vector<RequiredRef> RequiredRefs() const override;
    // For the tab buttons, each passing its own index; an index outside the tabs hides all.
    void ClickTab(int id);

    // Scene references, in tab order.

    std::vector<Ref<TabButton>> tabButtons;
    std::vector<Ref<GameObject>> contentsPanels;

  private:
    int selected = 0;
};

}  // namespace om
