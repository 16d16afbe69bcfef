#include "frontend/LoadingBar.h"

#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"

namespace om {

void LoadingBar::Start() {
    ResetLoading();
}

void LoadingBar::Update() {
    if (!isEnded)
        CheckLoading();
}

void LoadingBar::ResetLoading() {
    timeCurrent = timeLoading;
    timeStart = static_cast<float>(Engine::Get().Time());
    SetFillAmount(0);
    isEnded = false;
}

void LoadingBar::CheckLoading() {
    timeCurrent = static_cast<float>(Engine::Get().Time()) - timeStart;
    if (timeCurrent < timeLoading) {
        SetFillAmount(timeCurrent / timeLoading);
        return;
    }
    // Pictures still on their way (a browser's page fetches some after the title is drawn)
    // must be in before the game goes on: the full bar waits for them.
    if (Engine::Get().GetAssets().Arriving()) {
        SetFillAmount(1);
        return;
    }
    if (!isEnded)
        EndLoading();
}

void LoadingBar::EndLoading() {
    SetFillAmount(1);
    isEnded = true;
    if (GameManager* gm = GameManager::Instance())
        gm->bIsLoading = true;
    gameObject->SetActive(false);
}

void LoadingBar::SetFillAmount(float value) {
    if (imageFill)
        imageFill->SetValue(value);
}

}  // namespace om
