#pragma once

#include <glm/glm.hpp>
#include <string>
#include "platform/text/Tr.h"

namespace om {

class Engine;
class GameObject;
class Slider;
class StageController;
class Text;

// Which edge of the screen a side's owner sits at. A side at the top edge is turned by
// 180°: its pile and its counter face that player.
enum class SideFacing { Bottom, Top };

// One pile of the table with its counter.
struct StageSide {
    std::string tag{};      // owner tag of the pile's container; empty: no one owns it
    std::string caption{};  // of its card counter; empty: no counter
    glm::vec2 counterAt{0.0f};
    SideFacing facing = SideFacing::Bottom;
};

// What a game scene has. Every stage gets the table, the three containers (the controller
// hands all three to its board, even an unused one), the templates, the pause button and
// the pause panel; the description says what else.
struct StageDescription {
    StageSide player;  // the pile at the bottom
    StageSide other;   // the pile at the top: the computer's, player two's, or none
    std::string deckCaption = Tr("DECK");  // empty: no deck counter
    bool bComboText = true;
    bool bCountdown = false;  // a countdown bar with its seconds label
};

// The three modes. Classic: the player against "COM". Combo: the player alone against the
// countdown, without card counters. Multi: two players, the second at the top edge.
StageDescription ClassicStage();
StageDescription ComboStage();
StageDescription MultiStage();

// What a mode scene wires beyond the controller's own references.
struct StageLayout {
    GameObject* canvas = nullptr;
    GameObject* stage = nullptr;     // the object that carries the stage controller
    Slider* countTimeBar = nullptr;  // with bCountdown
    Text* countTimeText = nullptr;   // with bCountdown
};

// Builds the stage as described and fills the controller's references.
StageLayout BuildStage(Engine& engine, StageController* controller,
                       const StageDescription& description);

}  // namespace om
