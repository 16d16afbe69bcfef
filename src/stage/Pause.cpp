#include "stage/Pause.h"

#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "platform/Engine.h"

namespace om {

void Pause::Awake() {
    PausePanel = gameObject;
}

void Pause::Resume() {
    Engine::Get().SetTimeScale(1);
    if (PausePanel && PausePanel->Parent())
        PausePanel->Parent()->SetActive(false);
    if (GameManager::Instance()->sceneState != GameScene::TUTORIAL) {
        PlaySound(Clip::inGameBackground);
    }
}

void Pause::Restart() {
    Engine::Get().SetTimeScale(1);
    switch (GameManager::Instance()->gameMode) {
        case GameMode::CLASSIC:
            Engine::Get().LoadScene("ClassicMode");
            break;
        case GameMode::COMBO:
            Engine::Get().LoadScene("ComboMode");
            break;
        case GameMode::MULTI:
            Engine::Get().LoadScene("MultiMode");
            break;
    }
}

void Pause::Menu() {
    Engine::Get().SetTimeScale(1);
    Engine::Get().LoadScene("Menu");
}

}  // namespace om
