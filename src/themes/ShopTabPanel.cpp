/*
 * Shows the panel whose index equals the requested id and hides the others, so changing tabs needs
 * no record of which panel was open before.
 */
#include "themes/ShopTabPanel.h"

#include "platform/scene/GameObject.h"

namespace om {

void ShopTabPanel::Start() {
    ClickTab(selected);
}

std::vector<RequiredRef> ShopTabPanel::RequiredRefs() const {
    bool bAllPanels = !contentsPanels.empty();
    for (const Ref<GameObject>& panel : contentsPanels)
        bAllPanels = bAllPanels && panel;
    return {{"contentsPanels", bAllPanels}};
}

void ShopTabPanel::ClickTab(int id) {
    for (size_t i = 0; i < contentsPanels.size(); ++i) {
        if (contentsPanels[i])
            contentsPanels[i]->SetActive(static_cast<int>(i) == id);
    }
}

}  // namespace om
