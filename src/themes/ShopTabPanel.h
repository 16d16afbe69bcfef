#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;

// The shop's tab strip: one content panel shown at a time, the first one at start.
class ShopTabPanel : public Component {
  public:
    void Start() override;
    // At least one panel, every one wired.
    std::vector<RequiredRef> RequiredRefs() const override;
    // For the tab buttons, each passing its own index; an index outside the tabs hides all.
    void ClickTab(int id);

    // Scene references, in tab order.
    std::vector<Ref<GameObject>> contentsPanels;

  private:
    int selected = 0;
};

}  // namespace om
