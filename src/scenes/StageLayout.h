#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>
#include "platform/text/Tr.h"

namespace om {

class Engine;
class GameObject;
class Slider;
class StageController;
class Text;

// Which edge of the screen a side's owner sits at. A side at another edge than the bottom is
// turned to it (by 180° at the top, a quarter at the left and right): its pile and its
// counter face that player.
enum class SideFacing { Bottom, Top, Left, Right };

// One pile of the table with its counter.
struct StageSide {
    std::string tag{};      // owner tag of the pile's container; empty: no one owns it
    std::string caption{};  // of its card counter; empty: no counter
    glm::vec2 counterAt{0.0f};
    SideFacing facing = SideFacing::Bottom;
    // The player who touches this pile, 1 to 4, whose lock it shows; 0 for the computer or
    // no one.
    int player = 0;
    // Where the pile lies, in world units; unset: its usual place at the bottom or the top.
    std::optional<glm::vec2> pileAt{};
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
    // Players three and four of Multi, at the left and the right edge.
    std::vector<StageSide> more{};
    // The size of every card, the centre's included, against a two-player table's.
    float cardScale = 1;
    glm::vec2 deckCounterAt{420, 10};
    glm::vec2 centreAt{0.0f, 0.05f};
};

// The three modes. Classic: the player against "COM". Combo: the player alone against the
// countdown, without card counters. Multi: two players, the second at the top edge; with
// three or four, the third at the left edge and the fourth at the right, on smaller cards
// laid out so that every pile stays on its player's side of the centre.
StageDescription ClassicStage();
StageDescription ComboStage();
StageDescription MultiStage(int players = 2);

// What a mode scene wires beyond the controller's own references.
struct StageLayout {
    GameObject* canvas = nullptr;
    GameObject* stage = nullptr;     // the object that carries the stage controller
    Slider* countTimeBar = nullptr;  // with bCountdown
    Text* countTimeText = nullptr;   // with bCountdown
    // The piles and counters of the sides in `more`, in their order.
    std::vector<GameObject*> morePiles{};
    std::vector<Text*> moreCounters{};
};

// Builds the stage as described and fills the controller's references. With the player's
// left-handed setting the counters and the pause button change sides.
StageLayout BuildStage(Engine& engine, StageController* controller,
                       const StageDescription& description);

}  // namespace om
