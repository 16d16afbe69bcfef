/*
 * Assembles ready-made UI objects through the engine: each helper creates an object, gives it a
 * RectTransform and then the component that makes it a canvas, image, text, button or slider.
 * MakeButton is composed from Panel and Label, so a change to either also alters buttons. The
 * helpers return either the object or its main component, for the caller to adjust further.
 */
#include "platform/UiFactory.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"

namespace om::ui {

GameObject* Canvas(const std::string& name) {
    GameObject* c = Engine::Get().CreateObject(name);
    // Inside this namespace a bare Canvas means this function, so the component type needs its
    // om:: prefix.
    c->AddComponent<om::Canvas>();
    c->AddComponent<RectTransform>(glm::vec2(om::Canvas::kWidth, om::Canvas::kHeight));
    // Scales the whole subtree so that kUnitsPerWorld canvas units span one world unit; children
    // can then be laid out in canvas units.
    c->localScale = glm::vec3(1.0f / om::Canvas::kUnitsPerWorld);
    return c;
}

GameObject* Panel(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                  Color color, Image::Shape shape, float radius) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->localPosition = glm::vec3(position, 0.0f);
    o->AddComponent<RectTransform>(size);
    auto* img = o->AddComponent<Image>();
    img->color = color;
    img->shape = shape;
    img->cornerRadius = radius;
    return o;
}

Text* Label(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
            const std::string& text, float fontSize, Color color, Text::Align align, bool bold) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->localPosition = glm::vec3(position, 0.0f);
    o->AddComponent<RectTransform>(size);
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->align = align;
    t->bold = bold;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, glm::vec2 position, glm::vec2 size,
                   const std::string& label, float fontSize, Color color, Color textColor) {
    // The corner radius follows the shorter side: a 200x80 button gets 80 * 0.3 = 24.
    GameObject* o = Panel(parent, name, position, size, color, Image::Shape::RoundRect,
                          std::min(size.x, size.y) * 0.3f);
    auto* b = o->AddComponent<Button>();
    // An empty label creates no child at all, so such a button has no text object to look up.
    if (!label.empty()) {
        // Automation finds a button's caption by the child name "Text", so renaming it would blank
        // the text in its listings.
        Text* t =
            Label(o, "Text", {0, 0}, size, label, fontSize, textColor, Text::Align::Center, true);
        t->shadow = true;
    }
    return b;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, glm::vec2 position,
                   glm::vec2 size) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->localPosition = glm::vec3(position, 0.0f);
    o->AddComponent<RectTransform>(size);
    return o->AddComponent<Slider>();
}

}  // namespace om::ui
