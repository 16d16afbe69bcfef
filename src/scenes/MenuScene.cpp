// The main menu.
#include "platform/Engine.h"
#include "platform/UiFactory.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

void BuildMenuScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    Text* title = ui::Label(canvas, "MenuTitle", {0, 600}, {900, 140}, "Menu", 96, style::kWhite,
                            Text::Align::Center, true);
    title->shadow = true;
}

}  // namespace om
