#pragma once

#include "platform/scene/Component.h"

namespace om {

class GameObject;

// Brings a tab to the front by moving it to a fixed sibling position.
class TabController : public Component {
  public:
    void SetTabFront(GameObject* tab);
    int tabCount = 0;
};

}  // namespace om
