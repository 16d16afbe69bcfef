/*
 * Builds ready-made UI objects: each maker creates a GameObject, gives it a RectTransform and the
 * components it needs, and copies the options into them. MakeButton and MakeTextField start from
 * Panel for the rounded box and add a Label as a child for the text. Apart from Canvas, which
 * returns the root object, and Panel, the makers return the component the caller will work with,
 * not its object. SetText and SetShown serve the code that updates these objects afterwards.
 */
#include "platform/ui/UiFactory.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"

namespace om::ui {

GameObject* Canvas(const std::string& name) {
    GameObject* c = Engine::Get().CreateObject(name);
    c->AddComponent<om::Canvas>();
    c->AddComponent<RectTransform>(kCanvasSize);
    // Scales the canvas down so that its children can be placed in canvas units, kUnitsPerWorld of
    // them to one world unit.
    c->localScale = glm::vec3(1.0f / om::Canvas::kUnitsPerWorld);
    return c;
}

GameObject* Panel(GameObject* parent, const std::string& name, const PanelOptions& options) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->localPosition = glm::vec3(options.position, 0.0f);
    o->AddComponent<RectTransform>(options.size);
    auto* img = o->AddComponent<Image>();
    img->color = options.color;
    img->shape = options.shape;
    img->cornerRadius = options.radius;
    img->sprite = options.sprite;
    img->raycastTarget = options.raycastTarget;
    return o;
}

Text* Label(GameObject* parent, const std::string& name, const LabelOptions& options) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->localPosition = glm::vec3(options.position, 0.0f);
    o->AddComponent<RectTransform>(options.size);
    auto* t = o->AddComponent<Text>();
    t->text = options.text;
    t->fontSize = options.fontSize;
    t->color = options.color;
    t->align = options.align;
    t->bold = options.bold;
    t->shadow = options.shadow;
    t->outline = options.outline;
    t->richText = options.richText;
    t->bShrinkToFit = options.bShrinkToFit;
    return t;
}

Button* MakeButton(GameObject* parent, const std::string& name, const ButtonOptions& options) {
    // The size is settled before the radius, which depends on it: a 200 by 60 button grows to 200
    // by 126 and gets a radius of 37.8.
    glm::vec2 size = options.size;
    if (!options.bSmallTarget)
        size = glm::max(size, glm::vec2(kMinTouchTarget));
    float radius = options.radius >= 0 ? options.radius : std::min(size.x, size.y) * 0.3f;
    GameObject* o = Panel(parent, name,
                          {.position = options.position,
                           .size = size,
                           .color = options.color,
                           .shape = Image::Shape::RoundRect,
                           .radius = radius});
    auto* b = o->AddComponent<Button>();
    if (!options.label.empty()) {
        // The label fills the whole button. Its raycastTarget stays at the default false, so the
        // panel beneath remains the target of touches.
        Label(o, "Text",
              {.size = size,
               .text = options.label,
               .fontSize = options.fontSize,
               .color = options.textColor,
               .bold = true,
               .shadow = true});
    }
    return b;
}

Slider* MakeSlider(GameObject* parent, const std::string& name, const SliderOptions& options) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    o->localPosition = glm::vec3(options.position, 0.0f);
    o->AddComponent<RectTransform>(options.size);
    auto* s = o->AddComponent<Slider>();
    s->background = options.background;
    s->fill = options.fill;
    return s;
}

// Compares with what the label holds now, so a text changed elsewhere is put right at the next
// call.
void SetText(Text* label, const std::string& text) {
    if (label && label->text != text)
        label->text = text;
}

void SetShown(GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown)
        object->SetActive(shown);
}

TextField* MakeTextField(GameObject* parent, const std::string& name,
                         const TextFieldOptions& options) {
    glm::vec2 size = glm::max(options.size, glm::vec2(kMinTouchTarget));
    GameObject* o = Panel(parent, name,
                          {.position = options.position,
                           .size = size,
                           .color = options.color,
                           .shape = Image::Shape::RoundRect,
                           .radius = std::min(size.x, size.y) * 0.3f});
    // The Button is added before the TextField, whose Start looks for it to hook up the click that
    // gives the keyboard.
    o->AddComponent<Button>();
    // The text keeps clear of the rounded ends.
    Text* text = Label(o, "Text",
                       {.size = {size.x - size.y * 0.6f, size.y},
                        .fontSize = options.fontSize,
                        .color = options.textColor,
                        .bold = true});
    // Only the label is linked here; the filter and the callbacks are left for the caller to set.
    // At the default 600 by 126 the label is 524.4 wide, which leaves 37.8 at each side, the same
    // as the corner radius.
    auto* field = o->AddComponent<TextField>();
    field->label = text;
    field->placeholder = options.placeholder;
    field->maxLength = options.maxLength;
    field->textColor = options.textColor;
    field->placeholderColor = options.placeholderColor;
    return field;
}

}  // namespace om::ui
