#include "scenes/Scenes.h"

#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "records/GPGSManager.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

namespace {
// The scenes after the title read the game manager, which the title scene creates and keeps
// for the whole run. Loaded without it (straight from a test or a command), such a scene
// stays empty and the title scene loads at the end of the frame instead.
Engine::SceneBuilder AfterTitle(const std::string& sceneName, void (*build)(Engine&)) {
    return [sceneName, build](Engine& engine) {
        if (!GameManager::Instance()) {
            engine.Log(sceneName + " needs the game manager of the title scene; loading " +
                       kTitleScene);
            engine.LoadScene(kTitleScene);
            return;
        }
        build(engine);
    };
}
}  // namespace

void RegisterAllScenes(Engine& engine) {
    GPGSManager::Register();
    style::RegisterTextures(engine);
    engine.RegisterScene(kTitleScene, BuildTitleScene);
    engine.RegisterScene("Menu", AfterTitle("Menu", BuildMenuScene));
    engine.RegisterScene("ClassicMode", AfterTitle("ClassicMode", BuildClassicScene));
    engine.RegisterScene("ComboMode", AfterTitle("ComboMode", BuildComboScene));
    engine.RegisterScene("MultiMode", AfterTitle("MultiMode", BuildMultiScene));
    engine.RegisterScene("Result", AfterTitle("Result", BuildResultScene));
    engine.RegisterScene("Shop", AfterTitle("Shop", BuildShopScene));
    engine.RegisterScene("Online", AfterTitle("Online", BuildOnlineScene));
    engine.RegisterScene("OnlineMode", AfterTitle("OnlineMode", BuildOnlineModeScene));
    engine.RegisterScene("OnlineResult", AfterTitle("OnlineResult", BuildOnlineResultScene));
}

}  // namespace om
