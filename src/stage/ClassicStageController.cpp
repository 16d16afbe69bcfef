/*
 * Runs a stage in which the player's touches race the computer's timed takes, and a tutorial on
 * the same kind of board. Start builds the board, sets the computer's range of waits, then begins
 * either the computer's coroutine or the tutorial. Update looks for a touch every frame; a match
 * takes cards for player 1, then restarts the computer's wait in a game or moves the tutorial on.
 */
#include "stage/ClassicStageController.h"

#include "core/ClassicMode.h"
#include "core/GameManager.h"
#include "core/PlayerSettings.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "stage/Tutorial.h"

namespace om {

void ClassicStageController::Start() {
    StageController::Start();
    BuildStage();
    // Must come before ComTakeCard starts, which draws its first wait from this range.
    ComTakeDifficulty();
    if (GameManager::Instance()->sceneState == GameScene::INGAME) {
        StartCoroutine("ComTakeCard", ComTakeCard());
        if (tutorialSet)
            tutorialSet->SetActive(false);
    } else {
        if (tutorialSet)
            tutorialSet->SetActive(true);
        if (pauseButton)
            pauseButton->gameObject->SetActive(false);
        tutorial = std::make_unique<Tutorial>(tutorTextGuide);
        StartCoroutine("TouchGuide", TouchGuide());
        tutorial->TutorInit();
    }
}

std::vector<RequiredRef> ClassicStageController::RequiredRefs() const {
    std::vector<RequiredRef> refs = StageController::RequiredRefs();
    refs.insert(
        refs.end(),
        {{"tutorialSet", tutorialSet}, {"tutorTextGuide", tutorTextGuide}, {"panel", panel}});
    return refs;
}

void ClassicStageController::BuildStage() {
    board =
        std::make_unique<ClassicMode>(cardBackTemplate, iconTemplate, dummyContainer,
                                      playerContainer, enemyContainer, touchGuide, tutorialHand);
    board->ComposeStage();
}

void ClassicStageController::ComTakeDifficulty() {
    switch (GameManager::Instance()->gameLevel) {
        case GameLevel::EASY:
        case GameLevel::NORMAL:
            comMinTime = 4;
            comMaxTime = 6;
            break;
        case GameLevel::HARD:
            comMinTime = 5;
            comMaxTime = 7;
            break;
        case GameLevel::TUTORIAL:
            comMaxTime = 2000;
            break;
    }
}

void ClassicStageController::Update() {
    StageController::Update();
    CardCount();
    ImageTouch();
}

void ClassicStageController::ImageTouch() {
    Engine& engine = Engine::Get();
    // Only the frame in which the pointer goes down counts, and none while the player's delay
    // lasts.
    if (player1TouchDelay || !engine.Input().PointerDown())
        return;
    // A touch on the pause panel is meant for its buttons; it must not end the tutorial
    // behind them either.
    if (pausePanel && pausePanel->ActiveInHierarchy())
        return;
    const bool inTutorial = GameManager::Instance()->sceneState == GameScene::TUTORIAL;
    if (inTutorial)
        tutorial->TutorEnd();

    if (JudgeTouch(engine.Input().PointerPosition(), "Player", 1) != Touched::Match)
        return;
    MarkedTake(1, [this] { board->PlayerTakeCard(); });
    ComboTextTrue();

    // The computer starts a full new wait after each match, so a quick player keeps putting its
    // take off.
    if (!inTutorial) {
        StopCoroutine("ComTakeCard");
        StartCoroutine("ComTakeCard", ComTakeCard());
        return;
    }
    tutorial->TutorTextDialog();
    const int step = tutorial->TutorStep();
    const int n = tutorial->TutorTextLength();
    // With n = 5, steps up to 3 bring the next guide, step 4 only clears the hints, and from 5 on
    // the fade starts as well.
    if (step > n - 1)
        StartCoroutine("FadeIn", FadeIn());
    if (step < n - 1) {
        StartCoroutine("TouchGuide", TouchGuide());
    } else {
        DestroyHints();
    }
}

void ClassicStageController::DestroyHints() {
    Engine& engine = Engine::Get();
    for (GameObject* o : engine.FindWithTag("TouchGuide"))
        engine.Destroy(o);
    for (GameObject* o : engine.FindWithTag("TutorialHand"))
        engine.Destroy(o);
}

// Clears the old hints at once; the board is asked for new ones half a second later.
Routine ClassicStageController::TouchGuide() {
    DestroyHints();
    co_await WaitSeconds{0.5};
    board->TutorialImageCheck();
}

Routine ClassicStageController::FadeIn() {
    Color c = panel->color;
    while (c.a < 1.0f) {
        // Half of full opacity per second at any frame rate: from 0 the fade takes about two
        // seconds.
        c.a += static_cast<float>(Engine::Get().DeltaTime()) * 0.5f;
        panel->color = c;
        co_await NextFrame{};
    }
    tutorial->TutorEnd();
}

Routine ClassicStageController::ComTakeCard() {
    // Drawn anew for each take: a 4 with a time factor of 1.5 waits 6 seconds.
    int wait = Engine::Get().Rng().Range(comMinTime, comMaxTime);
    DebugLog(std::to_string(wait));
    // A slower game speed stretches the drawn wait; the draw itself stays the same.
    co_await WaitSeconds{wait * static_cast<double>(PlayerSettings::Current().TimeFactor())};
    MarkedTake(2, [this] { board->ComTakeCard(); });
    // Starts its own successor under the same name, so the takes go on until StopCoroutine is
    // called with that name.
    StartCoroutine("ComTakeCard", ComTakeCard());
}

}  // namespace om
