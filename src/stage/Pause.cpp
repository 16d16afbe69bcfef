/*
 * Ends a pause by resuming, restarting or going to the menu, setting the time scale back to 1
 * first each time.
 */
#include "stage/Pause.h"

#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "platform/scene/Engine.h"

namespace om {

void Pause::Awake() {
    PausePanel = gameObject;
}

bool Pause::OnBack() {
    Resume();
    return true;
}

void Pause::Resume() {
    Engine::Get().SetTimeScale(1);
    // PausePanel is this component's own object, so hiding its parent takes the whole panel away,
    // buttons included.
    if (PausePanel && PausePanel->Parent())
        PausePanel->Parent()->SetActive(false);
    if (GameManager::Instance()->sceneState != GameScene::TUTORIAL) {
        PlaySound(Clip::inGameBackground);
    }
}

void Pause::Restart() {
    Engine::Get().SetTimeScale(1);
    if (const char* scene = ModeScene(GameManager::Instance()->gameMode)) {
        Engine::Get().LoadScene(scene);
    }
}

void Pause::Menu() {
    Engine::Get().SetTimeScale(1);
    Engine::Get().LoadScene("Menu");
}

}  // namespace om
