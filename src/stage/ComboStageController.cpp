#include "stage/ComboStageController.h"

#include <algorithm>
#include <cstdio>

#include "core/ComBoMode.h"
#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace om {

void ComboStageController::Start() {
    StageController::Start();
    BuildStage();
    SetCountTime();
}

void ComboStageController::BuildStage() {
    board = std::make_unique<ComBoMode>(cardBackTemplate, iconTemplate, dummyContainer,
                                        playerContainer, enemyContainer, touchGuide, tutorialHand);
    board->ComposeStage();
}

void ComboStageController::SetCountTime() {
    switch (GameManager::Instance()->gameLevel) {
        case GameLevel::EASY:
            countTimeFix = 6;
            break;
        case GameLevel::NORMAL:
        case GameLevel::HARD:
            countTimeFix = 5;
            break;
        case GameLevel::TUTORIAL:
            break;
    }
    countTime = countTimeFix;
    if (countTimeBar) {
        // The maximum first: the slider keeps its value within its range.
        countTimeBar->SetMaxValue(countTimeFix);
        countTimeBar->SetValue(countTimeFix);
    }
    ShowCountTime();
}

void ComboStageController::Update() {
    StageController::Update();
    if (countTime < 0) {
        if (!bTimeUp) {
            bTimeUp = true;
            GameManager::Instance()->isGameOver = true;
        }
        return;
    }
    const float dt = static_cast<float>(Engine::Get().DeltaTime());
    countTime -= dt;
    if (countTimeBar)
        countTimeBar->SetValue(countTimeBar->Value() - dt);
    ShowCountTime();
    ImageTouch();
}

void ComboStageController::ShowCountTime() {
    if (!countTimeText)
        return;
    // The frame that crosses zero reads 0.0s, never -0.0s.
    countTimeText->text =
        TrFormat("{0}s", {Numbers().Fixed(static_cast<double>(std::max(countTime, 0.0f)), 1)});
}

void ComboStageController::ImageTouch() {
    Engine& engine = Engine::Get();
    if (player1TouchDelay || !engine.Input().PointerDown())
        return;
    if (JudgeTouch(engine.Input().PointerPosition(), "Player", 1) != Touched::Match)
        return;
    board->PlayerTakeCard();
    ComboTextTrue();
    RefillCountdown();
}

void ComboStageController::RefillCountdown() {
    countTime = countTimeFix;
    if (countTimeBar)
        countTimeBar->SetValue(countTimeFix);
}

void ComboStageController::OnDestroy() {
    DebugLog("디스트로이디스트로");
    StageController::OnDestroy();
}

std::vector<RequiredRef> ComboStageController::RequiredRefs() const {
    // No card counters in this mode: the countdown takes their place.
    std::vector<RequiredRef> refs = StageController::RequiredRefs();
    std::erase_if(refs, [](const RequiredRef& r) {
        const std::string field = r.field;
        return field == "playerCardCntText" || field == "enemyCardCntText" ||
               field == "dummyCardCntText";
    });
    refs.insert(refs.end(), {{"countTimeBar", countTimeBar}, {"countTimeText", countTimeText}});
    return refs;
}

std::string ComboStageController::Report() const {
    std::string report = StageController::Report();
    char buf[48];
    std::snprintf(buf, sizeof buf, " countTime=%.2f", static_cast<double>(countTime));
    return report.empty() ? report : report + buf;
}

}  // namespace om
