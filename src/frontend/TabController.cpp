/*
 * Uses tabCount as the sibling index and ignores a null tab.
 */
#include "frontend/TabController.h"

#include "platform/scene/GameObject.h"

namespace om {

void TabController::SetTabFront(GameObject* tab) {
    if (tab)
        tab->SetSiblingIndex(tabCount);
}

}  // namespace om
