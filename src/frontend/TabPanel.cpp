/*
 * Switches tabs by walking the whole panel list on each click, so one pass shows the chosen panel
 * and hides the rest.
 */
#include "frontend/TabPanel.h"

#include "frontend/TabButton.h"
#include "platform/scene/GameObject.h"

namespace om {

void TabPanel::Start() {
    ClickTab(selected);
}

std::vector<RequiredRef> TabPanel::RequiredRefs() const {
    // An empty panel list counts as not wired, while an empty button list passes below.
    bool bAllPanels = !contentsPanels.empty();
    for (const Ref<GameObject>& panel : contentsPanels)
        bAllPanels = bAllPanels && panel;
    bool bAllButtons = true;
    for (const Ref<TabButton>& button : tabButtons)
        bAllButtons = bAllButtons && button;
    return {{"contentsPanels", bAllPanels}, {"tabButtons", bAllButtons}};
}

void TabPanel::ClickTab(int id) {
    for (size_t i = 0; i < contentsPanels.size(); ++i) {
        bool shown = static_cast<int>(i) == id;
        if (contentsPanels[i])
            contentsPanels[i]->SetActive(shown);
        // There may be fewer buttons than panels, so the index is checked before the slot is read.
        if (i < tabButtons.size() && tabButtons[i]) {
            if (shown) {
                tabButtons[i]->Selected();
            } else {
                tabButtons[i]->DeSelected();
            }
        }
    }
}

}  // namespace om
