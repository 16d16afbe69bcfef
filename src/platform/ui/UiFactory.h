#pragma once

#include <glm/glm.hpp>
#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace om {

class GameObject;
class Button;
class Slider;
class TextField;

// Short-hands for building UI in code; positions and sizes in canvas units. Each takes its
// settings as named fields, so a call reads
//     ui::Label(parent, "Name", {.position = {0, 40}, .size = {600, 80}, .text = "Hi",
//                                .fontSize = 48, .bold = true});
// (designated fields must keep the order in which they are declared below).
namespace ui {

// The whole canvas, for backgrounds, shades and backdrops.
inline const glm::vec2 kCanvasSize{Canvas::kWidth, Canvas::kHeight};
// The smallest control a finger hits reliably: 48 dp on a 1080-unit-wide canvas shown on
// a phone of about 411 dp across.
inline constexpr float kMinTouchTarget = 126;

struct PanelOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    Color color{};
    Image::Shape shape = Image::Shape::Rect;
    float radius = 24;  // for RoundRect
    Sprite sprite{};
    // False lets touches pass through to what lies beneath.
    bool raycastTarget = true;
};

struct LabelOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    std::string text{};
    float fontSize = 48;
    Color color{};
    Text::Align align = Text::Align::Center;
    bool bold = false;
    bool shadow = false;
    bool richText = false;
    bool outline = false;
    bool bShrinkToFit = false;
};

struct ButtonOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{kMinTouchTarget};
    // The centred caption, a child "Text"; none when empty.
    std::string label{};
    float fontSize = 48;
    Color color{};
    Color textColor{};
    // Negative: rounded by 0.3 of the shorter side.
    float radius = -1;
    // A button is grown to kMinTouchTarget in each direction unless this is set.
    bool bSmallTarget = false;
};

struct SliderOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    Color background = Color::Rgba8(40, 40, 60, 200);
    Color fill = Color::Rgba8(255, 200, 40);
};

struct TextFieldOptions {
    glm::vec2 position{0.0f};
    glm::vec2 size{600, kMinTouchTarget};
    std::string placeholder{};
    float fontSize = 56;
    size_t maxLength = 16;
    Color color = Color::Rgba8(255, 255, 255);
    Color textColor = Color::Rgba8(40, 24, 72);
    Color placeholderColor = Color::Rgba8(120, 110, 150);
};

GameObject* Canvas(const std::string& name = "Canvas");
// An image with a RectTransform: a flat shape, or a picture when a sprite is given.
GameObject* Panel(GameObject* parent, const std::string& name, const PanelOptions& options);
Text* Label(GameObject* parent, const std::string& name, const LabelOptions& options);
// A rounded button with a centred label as its child "Text".
Button* MakeButton(GameObject* parent, const std::string& name, const ButtonOptions& options);
Slider* MakeSlider(GameObject* parent, const std::string& name, const SliderOptions& options);
// What a screen's component does every frame without redrawing what stays: a label's text set,
// an object shown or hidden, each only when it changes (nullptr is left alone).
void SetText(Text* label, const std::string& text);
void SetShown(GameObject* object, bool shown);
// A rounded box that a click gives the keyboard to, its text in its child "Text"; at least
// kMinTouchTarget tall.
TextField* MakeTextField(GameObject* parent, const std::string& name,
                         const TextFieldOptions& options);

}  // namespace ui

}  // namespace om
