#pragma once

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;
class TabButton;

// Shows one content panel at a time and marks its tab button as selected.
class TabPanel : public Component {
  public:
    void Start() override;
    void ClickTab(int id);

    std::vector<Ref<TabButton>> tabButtons;
    std::vector<Ref<GameObject>> contentsPanels;

  private:
    int selected = 0;
};

}  // namespace om
