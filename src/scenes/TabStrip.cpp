/*
 * Builds a centred row of buttons and ties them to a TabPanel. Button i is stored at index i and
 * its listener calls ClickTab with the same i, while the panels are added in the order given, so
 * labels and panels must be listed in matching order.
 */
#include "scenes/TabStrip.h"

#include <algorithm>

#include "frontend/TabButton.h"
#include "frontend/TabPanel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Style.h"

namespace om::layout {

TabPanel* TabStrip(GameObject* parent, const std::string& name, const TabStripOptions& options) {
    GameObject* strip = Engine::Get().CreateObject(name, parent);
    strip->localPosition = {options.position.x, options.position.y, 0};
    auto* panel = strip->AddComponent<TabPanel>();
    const int count = static_cast<int>(options.labels.size());
    const float pitch = options.buttonSize.x + options.gap;
    for (int i = 0; i < count; ++i) {
        std::string buttonName = options.labels[i];
        // Works on a copy, so the label passed to Tr below keeps its spaces.
        buttonName.erase(std::remove(buttonName.begin(), buttonName.end(), ' '), buttonName.end());
        // Dividing by 2.0f keeps the half step: with the default pitch of 460, two buttons lie at
        // -230 and 230, three at -460, 0 and 460.
        const float x = (static_cast<float>(i) - (count - 1) / 2.0f) * pitch;
        Button* b = ui::MakeButton(strip, buttonName + "Tab",
                                   {.position = {x, 0},
                                    .size = options.buttonSize,
                                    .label = Tr(options.labels[i]),
                                    .fontSize = options.fontSize,
                                    .color = style::kViolet,
                                    .textColor = style::kWhite});
        panel->tabButtons.emplace_back(b->gameObject->AddComponent<TabButton>());
        // Both are captured by value, since i is gone when the button is pressed.
        b->AddListener([panel, i] { panel->ClickTab(i); });
    }
    for (GameObject* content : options.panels)
        panel->contentsPanels.emplace_back(content);
    return panel;
}

}  // namespace om::layout
