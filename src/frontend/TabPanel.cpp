#include "frontend/TabPanel.h"

#include "frontend/TabButton.h"
#include "platform/scene/GameObject.h"

namespace om {

void TabPanel::Start() {
    ClickTab(selected);
}

void TabPanel::ClickTab(int id) {
    for (size_t i = 0; i < contentsPanels.size(); ++i) {
        bool shown = static_cast<int>(i) == id;
        if (contentsPanels[i])
            contentsPanels[i]->SetActive(shown);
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
