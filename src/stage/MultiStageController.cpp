#include "stage/MultiStageController.h"

#include <algorithm>

#include "core/MultiMode.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"

namespace om {

void MultiStageController::Start() {
    StageController::Start();
    BuildStage();
}

void MultiStageController::BuildStage() {
    auto mode =
        std::make_unique<MultiMode>(cardBackTemplate, iconTemplate, dummyContainer, playerContainer,
                                    enemyContainer, touchGuide, tutorialHand);
    multiMode = mode.get();
    board = std::move(mode);
    board->ComposeStage();
}

void MultiStageController::Update() {
    StageController::Update();
    CardCount();
    ImageTouch();
}

int MultiStageController::PlayerOf(const std::string& ownerTag) {
    if (ownerTag == "Player1")
        return 1;
    if (ownerTag == "Player2")
        return 2;
    return 0;
}

void MultiStageController::ImageTouch() {
    const InputState& input = Engine::Get().Input();
    // Touches in list order: the first one wins a tie. The count is read again after each
    // touch, as a take changes what the next one meets.
    for (int i = 0; i < input.TouchCount(); ++i) {
        const Touch touch = input.Touches()[static_cast<size_t>(i)];
        // A finger counts only in the frame it comes down; held or moving, it is not judged.
        if (touch.phase != TouchPhase::Began)
            continue;
        const IconHit hit = FindTouchedIcon(touch.position);
        const int player = hit ? PlayerOf(hit.owner) : 0;
        if (player == 0)
            continue;
        // A locked player's touch ends this frame's touches, before any match check: after
        // a take both players are locked, so at most one card goes per frame.
        if (player == 1 ? player1TouchDelay : player2TouchDelay)
            return;
        if (JudgeIcon(hit, player) != Touched::Match)
            continue;
        if (player == 1) {
            board->PlayerTakeCard();
        } else {
            multiMode->Player2TakeCard();
        }
    }
}

void MultiStageController::OnDestroy() {
    DebugLog("디스트로이디스트로");
    StageController::OnDestroy();
}

std::vector<RequiredRef> MultiStageController::RequiredRefs() const {
    // No combo text in this mode.
    std::vector<RequiredRef> refs = StageController::RequiredRefs();
    refs.erase(
        std::remove_if(refs.begin(), refs.end(),
                       [](const RequiredRef& r) { return std::string(r.field) == "comboText"; }),
        refs.end());
    return refs;
}

}  // namespace om
