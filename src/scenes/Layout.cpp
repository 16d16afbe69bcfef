/*
 * Builds the ready-made pieces of a screen from the engine's ui:: short-hands and works out where
 * repeated pieces go. The builders keep no state: they add objects under the parent they are given
 * and hand back the label, button or object that a caller wires up next. GridCell holds the
 * arithmetic of the layouts: Grid asks it for one index after another and passes the centre to the
 * caller's function, and Column is a Grid of one column.
 */
#include "scenes/Layout.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace om::layout {

GameObject* Card(GameObject* parent, const std::string& name, const CardOptions& options) {
    return ui::Panel(parent, name,
                     {.position = options.position,
                      .size = options.size,
                      .color = options.color,
                      .shape = Image::Shape::RoundRect,
                      .radius = options.radius});
}

Text* Row(GameObject* card, const RowOptions& options) {
    ui::Label(card, "Caption",
              {.position = {options.captionX, options.y},
               .size = {options.captionWidth, options.height},
               .text = options.caption,
               .fontSize = options.captionFontSize,
               .color = options.captionColor,
               .align = Text::Align::Left,
               .bShrinkToFit = true});
    return ui::Label(card, "Value",
                     {.position = {options.valueX, options.y},
                      .size = {options.valueWidth, options.height},
                      .text = options.value,
                      .fontSize = options.valueFontSize,
                      .color = options.valueColor,
                      .align = Text::Align::Right,
                      .bold = true,
                      .bShrinkToFit = true});
}

Button* ChoiceButton(GameObject* parent, const std::string& name, const ChoiceOptions& options) {
    Button* b = ui::MakeButton(parent, name,
                               {.position = options.position,
                                .size = options.size,
                                .fontSize = 0,
                                .color = options.color});
    // The labels keep clear of the rounded ends.
    const float width = options.size.x - 40;
    // The two lines meet without overlapping: the title covers -22 to 78 and the hint -82 to -22,
    // inside the default height of 210, which reaches 105 each way. These numbers are fixed, so a
    // much lower button would not hold them.
    ui::Label(b->gameObject, "Text",
              {.position = {0, 28},
               .size = {width, 100},
               .text = options.title,
               .fontSize = options.titleFontSize,
               .color = style::kWhite,
               .bold = true,
               .shadow = true});
    ui::Label(b->gameObject, "Hint",
              {.position = {0, -52},
               .size = {width, 60},
               .text = options.hint,
               .fontSize = options.hintFontSize,
               .color = Color::Rgba8(255, 255, 255, 220)});
    return b;
}

Text* Counter(GameObject* parent, const std::string& name, const CounterOptions& options) {
    GameObject* box = ui::Panel(parent, name + "Box",
                                {.position = options.position,
                                 .size = {210, 190},
                                 .color = Color::Rgba8(0, 0, 0, 70),
                                 .shape = Image::Shape::RoundRect,
                                 .radius = 36,
                                 .raycastTarget = false});
    // The turn goes on the box, not on the labels: they are its children and follow it, so caption
    // and number keep their places to each other.
    if (options.turnDegrees != 0)
        box->Rotate({0, 0, options.turnDegrees});
    ui::Label(box, "Caption",
              {.position = {0, 50},
               .size = {200, 60},
               .text = options.caption,
               .fontSize = 38,
               .color = Color::Rgba8(255, 255, 255, 220),
               .bold = true});
    return ui::Label(box, name,
                     {.position = {0, -28},
                      .size = {200, 100},
                      .text = options.value,
                      .fontSize = 84,
                      .color = style::kWhite,
                      .bold = true,
                      .shadow = true});
}

Button* FaceButton(GameObject* parent, const std::string& name, const FaceButtonOptions& options) {
    // The button itself is clear: its faces draw it, and a touch on a face finds the button
    // above it.
    Button* b = ui::MakeButton(
        parent, name,
        {.position = options.position, .size = options.size, .color = Color{1, 1, 1, 0}});
    // Read back from the built button, so that the faces cover the size it really has.
    const glm::vec2 size = b->gameObject->GetComponent<RectTransform>()->size;
    // Callers reach face i as Child(i), so the faces go in list order and nothing else may be put
    // under the button before them.
    for (size_t i = 0; i < options.faces.size(); ++i) {
        const Face& f = options.faces[i];
        GameObject* face = ui::Panel(b->gameObject, f.name,
                                     {.size = size,
                                      .color = f.color,
                                      .shape = Image::Shape::RoundRect,
                                      .radius = std::min(size.x, size.y) * 0.3f});
        if (!f.label.empty()) {
            ui::Label(face, "Text",
                      {.size = size,
                       .text = f.label,
                       .fontSize = options.fontSize,
                       .color = f.textColor,
                       .bold = true,
                       .shadow = true});
        }
        // A shown value outside the list, such as -1, leaves every face hidden.
        face->SetActive(static_cast<int>(i) == options.shown);
    }
    return b;
}

Popup MakePopup(GameObject* parent, const std::string& name, const PopupOptions& options) {
    Popup popup;
    // The root itself is not moved: options.position shifts the box only, so the backdrop still
    // covers the canvas when the box is off centre.
    popup.root = Engine::Get().CreateObject(name, parent);
    popup.root->tag = "Popup";
    popup.root->AddComponent<RectTransform>(ui::kCanvasSize);
    popup.backdrop =
        ui::Panel(popup.root, "Backdrop", {.size = ui::kCanvasSize, .color = options.shade});
    popup.box = ui::Panel(popup.root, "Box",
                          {.position = options.position,
                           .size = options.size,
                           .color = options.color,
                           .shape = Image::Shape::RoundRect,
                           .radius = options.radius});
    constexpr float kMargin = 40;
    // Positions count from the box's centre. For a height of 1400 the top is 700 - 40 = 660, and
    // the title, 110 high and centred at 605, ends right at the margin.
    const float top = options.size.y / 2 - kMargin;
    // Without a title popup.title stays null.
    if (!options.title.empty()) {
        popup.title = ui::Label(popup.box, "Title",
                                {.position = {0, top - 55},
                                 .size = {options.size.x - 2 * kMargin, 110},
                                 .text = options.title,
                                 .fontSize = 72,
                                 .color = style::kInk,
                                 .bold = true});
    }
    // For a height of 1400 this is -660; a close button 140 high is then centred at -590, with its
    // lower edge on the margin.
    const float bottom = -options.size.y / 2 + kMargin;
    popup.close = ui::MakeButton(popup.box, "CloseBtn",
                                 {.position = {0, bottom + options.closeSize.y / 2},
                                  .size = options.closeSize,
                                  .label = options.closeLabel,
                                  .fontSize = 56,
                                  .color = style::kViolet});
    if (options.bCloseHides) {
        // The listener gets its own copy of the root pointer, because popup is a local that is
        // gone by the time the button is pressed.
        GameObject* root = popup.root;
        popup.close->AddListener([root] { root->SetActive(false); });
    }
    popup.root->SetActive(options.bStartsOpen);
    return popup;
}

glm::vec2 GridCell(const GridOptions& options, int count, int index) {
    // Zero columns would divide by zero below.
    const int columns = std::max(1, options.columns);
    // With fewer cells than columns the block is centred on the cells there are: 2 cells in 3
    // columns at pitch 100 stand at -50 and 50.
    const int usedColumns = std::min(columns, std::max(count, 1));
    // Rounds up: 5 cells in 3 columns make (5 + 2) / 3 = 2 rows.
    const int rows = (std::max(count, 1) + columns - 1) / columns;
    const int row = index / columns;
    const int column = index % columns;
    const float x = (static_cast<float>(column) - (usedColumns - 1) / 2.0f) * options.pitch.x;
    // Y grows upwards, so row 0 gets the largest y: two rows at pitch 100 stand at 50 and -50.
    const float y = ((rows - 1) / 2.0f - static_cast<float>(row)) * options.pitch.y;
    return options.centre + glm::vec2(x, y);
}

void Grid(int count, const GridOptions& options,
          const std::function<void(int index, glm::vec2 centre)>& place) {
    // place runs before Grid returns, so it may capture the caller's locals by reference. A count
    // of 0 calls nothing.
    for (int i = 0; i < count; ++i)
        place(i, GridCell(options, count, i));
}

void Column(int count, const ColumnOptions& options,
            const std::function<void(int index, glm::vec2 centre)>& place) {
    // One column makes the x offset zero, so only y changes: 3 cells around 0 at pitch 270 stand
    // at 270, 0 and -270.
    Grid(count, {.centre = {options.x, options.centreY}, .columns = 1, .pitch = {0, options.pitch}},
         place);
}

}  // namespace om::layout
