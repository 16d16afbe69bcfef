/*
 * Recolours the Image found on its own object in Awake; before that, or without an Image, both
 * calls do nothing.
 */
#include "frontend/TabButton.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace om {

void TabButton::Awake() {
    background = gameObject->GetComponent<Image>();
}

void TabButton::Selected() {
    if (background)
        background->color = Color::Rgba8(139, 0, 255, 255);
}

void TabButton::DeSelected() {
    if (background)
        background->color = Color::Rgba8(168, 168, 168, 255);
}

}  // namespace om
