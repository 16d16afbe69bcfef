#include "stage/MultiStageController.h"

#include <algorithm>

#include "core/MultiMode.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/ui/Text.h"

namespace om {

void MultiStageController::Start() {
    StageController::Start();
    BuildStage();
}

void MultiStageController::BuildStage() {
    std::vector<GameObject*> piles;
    for (const Ref<GameObject>& pile : morePiles)
        piles.push_back(pile.Get());
    auto mode =
        std::make_unique<MultiMode>(cardBackTemplate, iconTemplate, dummyContainer, playerContainer,
                                    enemyContainer, touchGuide, tutorialHand, piles);
    multiMode = mode.get();
    board = std::move(mode);
    board->ComposeStage();
}

void MultiStageController::Update() {
    StageController::Update();
    CardCount();
    for (size_t i = 0; i < moreCardCntTexts.size(); ++i) {
        if (moreCardCntTexts[i])
            moreCardCntTexts[i]->text =
                std::to_string(multiMode->CardCntOf(static_cast<int>(i) + 3));
    }
    ImageTouch();
}

int MultiStageController::PlayerOf(const std::string& ownerTag) const {
    const int players = multiMode ? multiMode->Players() : 2;
    for (int p = 1; p <= players; ++p) {
        if (ownerTag == "Player" + std::to_string(p))
            return p;
    }
    return 0;
}

std::vector<GameObject*> MultiStageController::PileIcons(int player) const {
    return multiMode ? multiMode->CardObjOf(player) : std::vector<GameObject*>{};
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
        // a take every player is locked, so at most one card goes per frame.
        if (TouchDelay(player))
            return;
        if (JudgeIcon(hit, player) != Touched::Match)
            continue;
        MarkedTake(player, [this, player] { multiMode->TakeCardFor(player); });
    }
}

void MultiStageController::OnDestroy() {
    DebugLog("디스트로이디스트로");
    StageController::OnDestroy();
}

std::string MultiStageController::Report() const {
    std::string report = StageController::Report();
    if (report.empty() || !multiMode)
        return report;
    for (int p = 3; p <= multiMode->Players(); ++p) {
        report += " player" + std::to_string(p) +
                  "Cards=" + std::to_string(multiMode->CardCntOf(p)) + " p" + std::to_string(p) +
                  "Locked=" + (TouchDelay(p) ? "1" : "0");
    }
    return report;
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
