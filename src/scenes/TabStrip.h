#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace om {

class GameObject;
class TabPanel;

namespace layout {

// A row of tab buttons over content panels, one shown at a time. Button i shows panel i;
// the shown tab's button is violet, the others grey. The strip is centred on position; the
// panels are the caller's and keep their own places.
struct TabStripOptions {
    glm::vec2 position{0.0f};
    glm::vec2 buttonSize{440, 130};
    float gap = 20;
    float fontSize = 52;
    // In English: each button is named after its label ("Icons 1-30" makes "Icons1-30Tab")
    // and shows its translation.
    std::vector<std::string> labels{};
    std::vector<GameObject*> panels{};
};
// The strip's object holds the TabPanel; the buttons are its children, named
// "<label>Tab" with spaces removed.
TabPanel* TabStrip(GameObject* parent, const std::string& name, const TabStripOptions& options);

}  // namespace layout

}  // namespace om
