#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "records/GPGSManager.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

void RegisterAllScenes(Engine& engine) {
    GPGSManager::Register();
    style::RegisterTextures(engine);
    engine.RegisterScene(kTitleScene, BuildTitleScene);
    engine.RegisterScene("Menu", BuildMenuScene);
    engine.RegisterScene("ClassicMode", BuildClassicScene);
    engine.RegisterScene("Result", BuildResultScene);
}

}  // namespace om
