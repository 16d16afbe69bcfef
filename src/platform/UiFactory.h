#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/Color.h"
#include "platform/Image.h"
#include "platform/Text.h"

namespace om {

class GameObject;
class Button;
class Slider;

// Short-hands for building UI in code; positions and sizes in canvas units.
namespace ui {
GameObject* Canvas(const std::string& name = "Canvas");
GameObject* Panel(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                  Color color, Image::Shape shape = Image::Shape::Rect, float radius = 24);
Text* Label(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
            const std::string& text, float fontSize, Color color = Color{},
            Text::Align align = Text::Align::Center, bool bold = false);
// A rounded button with a centred label as its child "Text".
Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   const std::string& label, float fontSize, Color color,
                   Color textColor = Color{});
Slider* MakeSlider(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size);
}  // namespace ui

}  // namespace om
