#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/text/Tr.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Style.h"

namespace om {

class Button;
class GameObject;
class Text;

// The pieces every screen is built from, on top of the engine's ui:: short-hands. Each
// takes named options with the game's usual look as defaults; positions are the centre of
// the piece in its parent, in canvas units.
namespace layout {

// A white rounded card that holds rows or other pieces.
struct CardOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{940, 330};
    Color color = style::kPanel;
    float radius = 44;
};
GameObject* Card(GameObject* parent, const std::string& name, const CardOptions& options);

// One "caption .... value" line of a card: a left-aligned "Caption" and a right-aligned,
// bold "Value". Returns the value label.
struct RowOptions {
    float y = 0;
    std::string caption{};
    std::string value = "0";
    float height = 80;
    float captionX = -110;
    float captionWidth = 600;
    float captionFontSize = 50;
    Color captionColor = style::kInk;
    float valueX = 250;
    float valueWidth = 340;
    float valueFontSize = 54;
    Color valueColor = style::kViolet;
};
Text* Row(GameObject* card, const RowOptions& options);

// A big two-line button: a bold title ("Text") over a short hint ("Hint").
struct ChoiceOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{780, 210};
    std::string title{};
    std::string hint{};
    Color color = style::kViolet;
    float titleFontSize = 76;
    float hintFontSize = 40;
};
Button* ChoiceButton(GameObject* parent, const std::string& name, const ChoiceOptions& options);

// A caption over a big number in a dark box ("<name>Box"); returns the number label, which
// is named after the counter. turnDegrees turns the whole box, for a player who sits at
// the other edge.
struct CounterOptions {
    glm::vec2 position{0.0f};
    std::string caption{};
    std::string value = "0";
    float turnDegrees = 0;
};
Text* Counter(GameObject* parent, const std::string& name, const CounterOptions& options);

// A button shown in one of several looks ("faces"): child i of the button is face i, a
// panel with its label, and only one face is active at a time. A component switches faces
// by activating one child and deactivating the others.
struct Face {
    std::string name{};
    std::string label{};
    Color color = style::kViolet;
    Color textColor = style::kWhite;
};
struct FaceButtonOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{ui::kMinTouchTarget};
    float fontSize = 48;
    std::vector<Face> faces{};
    int shown = 0;
};
Button* FaceButton(GameObject* parent, const std::string& name, const FaceButtonOptions& options);

// A popup over the whole canvas. Its object has, in this order, the child "Backdrop" (a
// translucent shade over the whole canvas that takes every touch, so nothing beneath can
// be pressed while the popup is open) and the child "Box" (the panel; the popup's own
// pieces go in here). The box has a "Title" at its top when a title is given and a
// "CloseBtn" at its bottom. The popup's object is tagged "Popup", so that the open ones can
// be found, and starts hidden unless told.
struct PopupOptions {
    glm::vec2 position{0.0f};   // of the box
    glm::vec2 size{940, 1400};  // of the box
    std::string title{};
    Color shade = style::kShade;
    Color color = style::kPanel;
    float radius = 56;
    std::string closeLabel = Tr("Close");
    glm::vec2 closeSize{420, 140};
    // The close button hides the popup by itself; turn off when a component's own close
    // handler is wired to it instead.
    bool bCloseHides = true;
    bool bStartsOpen = false;
};
struct Popup {
    GameObject* root = nullptr;
    GameObject* backdrop = nullptr;
    GameObject* box = nullptr;
    Text* title = nullptr;
    Button* close = nullptr;
};
Popup MakePopup(GameObject* parent, const std::string& name, const PopupOptions& options);

// Cells laid out row by row, columns from the left, the whole block centred on centre;
// pitch is the distance from one cell's centre to the next. A short last row starts at
// the left column.
struct GridOptions {
    glm::vec2 centre{0.0f};
    int columns = 1;
    glm::vec2 pitch{ui::kMinTouchTarget};
};
glm::vec2 GridCell(const GridOptions& options, int count, int index);
// Calls place for each cell in order with its centre; place builds the cell's pieces.
void Grid(int count, const GridOptions& options,
          const std::function<void(int index, glm::vec2 centre)>& place);

// A vertical stack, top first, centred on (x, centreY).
struct ColumnOptions {
    float x = 0;
    float centreY = 0;
    float pitch = ui::kMinTouchTarget;
};
void Column(int count, const ColumnOptions& options,
            const std::function<void(int index, glm::vec2 centre)>& place);

}  // namespace layout

}  // namespace om
