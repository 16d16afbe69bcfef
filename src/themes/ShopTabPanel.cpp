#include "themes/ShopTabPanel.h"

#include "platform/GameObject.h"

namespace om {

void ShopTabPanel::Start() {
    ClickTab(selected);
}

void ShopTabPanel::ClickTab(int id) {
    for (size_t i = 0; i < contentsPanels.size(); ++i) {
        if (contentsPanels[i])
            contentsPanels[i]->SetActive(static_cast<int>(i) == id);
    }
}

}  // namespace om
