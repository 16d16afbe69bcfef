#pragma once

#include <string>

namespace om {

class Engine;
class GameObject;
class StageController;

// What the three game scenes share: the table, the three card containers, the templates,
// the counters, the pause button and panel, and the combo text.
struct StageLayout {
    GameObject* canvas = nullptr;
    GameObject* stage = nullptr;  // the object that carries the stage controller
};

// Fills the controller's references. ownerTags name the player's and the other pile.
StageLayout BuildStage(Engine& engine, StageController* controller, const std::string& playerTag,
                       const std::string& enemyTag, const std::string& enemyCaption);

}  // namespace om
