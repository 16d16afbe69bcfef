/*
 * Moves a tab to sibling index tabCount; null is ignored.
 */
#include "frontend/TabController.h"

#include "platform/GameObject.h"

namespace om {

void TabController::SetTabFront(GameObject* tab) {
    if (tab)
        tab->SetSiblingIndex(tabCount);
}

}  // namespace om
