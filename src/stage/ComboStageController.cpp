/*
 * Runs a one-player game against a countdown: each frame takes time off, redraws the bar and
 * label, and judges a touch. A match on the player's icon takes the centre card, shows the combo
 * text and fills the countdown again; a miss leaves the countdown running and brings the base's
 * penalty. Start runs the base first, as that seeds the generator before BuildStage composes the
 * board. Once the time is seen below zero, isGameOver goes up and the base's Update acts on it in
 * the next frame.
 */
#include "stage/ComboStageController.h"

#include <algorithm>
#include <cstdio>

#include "core/ComBoMode.h"
#include "core/GameManager.h"
#include "core/PlayerSettings.h"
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
    // Scales the level's base before anything copies it, so the bar's maximum and each refill
    // agree: a base of 6 with a factor of 1.5 gives 9 seconds.
    countTimeFix *= PlayerSettings::Current().TimeFactor();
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
        // ResultSceneLoad lowers isGameOver while countTime stays below zero; without bTimeUp the
        // flag would go up again and start another result load.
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
    // Judged after the time is taken off: in the frame that crosses zero a match still refills the
    // countdown, so the game goes on.
    ImageTouch();
}

// The tighter bound is tested first and both are strict: 0.9 is LastSecond, 1.0 is Low, 2.0 is
// Calm.
ComboStageController::Urgency ComboStageController::UrgencyOf(float secondsLeft) {
    if (secondsLeft < kLastSecond)
        return Urgency::LastSecond;
    if (secondsLeft < kLowSeconds)
        return Urgency::Low;
    return Urgency::Calm;
}

namespace {
struct Look {
    Color bar;
    Color label;
};
// By Urgency: yellow and white, then orange and amber, then red and light red.
const Look kLooks[] = {{Color::Rgba8(255, 214, 64), Color::Rgba8(255, 255, 255)},
                       {Color::Rgba8(255, 140, 0), Color::Rgba8(255, 200, 80)},
                       {Color::Rgba8(232, 40, 48), Color::Rgba8(255, 120, 120)}};
}  // namespace

Color ComboStageController::BarColor(Urgency urgency) {
    // The enum value is the row index, so kLooks must keep the order of Urgency.
    return kLooks[static_cast<size_t>(urgency)].bar;
}

Color ComboStageController::LabelColor(Urgency urgency) {
    return kLooks[static_cast<size_t>(urgency)].label;
}

void ComboStageController::ShowCountTime() {
    const Urgency urgency = UrgencyOf(countTime);
    if (countTimeBar)
        countTimeBar->fill = BarColor(urgency);
    if (!countTimeText)
        return;
    countTimeText->color = LabelColor(urgency);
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
    MarkedTake(1, [this] { board->PlayerTakeCard(); });
    // Follows the take, as the label reads the board's combo count at this moment.
    ComboTextTrue();
    RefillCountdown();
}

// The label and the colours catch up in the next Update, through ShowCountTime.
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
    // An empty base report means there is no board, and it stays empty.
    return report.empty() ? report : report + buf;
}

}  // namespace om
