#include "scenes/Scenes.h"

#include "platform/Engine.h"

namespace om {

void RegisterAllScenes(Engine& engine) {
    // Placeholder scenes until the real layouts land.
    engine.RegisterScene(kTitleScene, [](Engine& e) { e.CreateObject("Title"); });
    engine.RegisterScene("Menu", [](Engine& e) { e.CreateObject("Menu"); });
}

}  // namespace om
