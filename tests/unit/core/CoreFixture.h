/*
 * Sets up a small playable table in a test engine and records the sounds it asks for. SetUp makes
 * the engine first, then the game manager, the three containers and the templates, since each of
 * these is an object of that engine. A test then gets a board from MakeBoard, or from Dealt when
 * the stage should be composed already, steps the engine and reads the result through the helpers
 * for cards, sorting order, sounds and log lines.
 */
#pragma once

#include "unit/platform/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CardLayout.h"
#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "platform/audio/AudioDevice.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"

namespace om::testing {

// Stands in for the sound object and remembers every clip asked for.
class RecordingSound : public SoundPort {
  public:
    // Registers itself as the current sound port for exactly its own lifetime, so only one should
    // exist at a time.
    RecordingSound() { SetCurrent(this); }
    ~RecordingSound() override { SetCurrent(nullptr); }
    void PlayOneShot(Clip clip) override { played.push_back(clip); }
    void SoundStop(Clip) override {}
    void SoundPause(Clip) override {}
    int Count(Clip clip) const {
        int n = 0;
        for (Clip c : played)
            n += c == clip ? 1 : 0;
        return n;
    }
    std::vector<Clip> played;
};

// An engine with a game manager and the table a board expects: the centre container and the
// two piles with their fixed children, the templates under an inactive holder, and the
// "Tutorial" object that receives the hint.
class CoreFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        engine = om::testing::MakeEngine(20240611);

        gameManager = engine->CreateObject("GameManager")->AddComponent<GameManager>();
        // A fatal failure here makes gtest skip the test body, so no test runs with another
        // manager as the instance.
        ASSERT_EQ(GameManager::Instance(), gameManager);

        BuildContainers();

        GameObject* templates = engine->CreateObject("Templates");
        // The holder is switched off before anything is built under it, so the templates never
        // take part in the scene themselves.
        templates->SetActive(false);
        cardBackTemplate = CardLayout::BuildCardBackTemplate(templates);
        iconTemplate = CardLayout::BuildIconTemplate(templates);
        touchGuide = engine->CreateObject("TouchGuide", templates);
        touchGuide->tag = "TouchGuide";
        tutorialHand = engine->CreateObject("TutorialHand", templates);
        tutorialHand->tag = "TutorialHand";
        tutorial = engine->CreateObject("Tutorial");
    }

    void TearDown() override { engine.reset(); }

    // New, empty containers for the next board of a table-driven test.
    void FreshTable() {
        for (GameObject* c : {dummyContainer, playerContainer, enemyContainer})
            engine->Destroy(c);
        // Gives the engine a frame to finish the removal before containers with the same names
        // appear. A board made earlier was handed the old containers, so make a new one after this
        // call.
        engine->Step(kFrame);
        BuildContainers();
    }

    void BuildContainers() {
        dummyContainer = Container("DummyCard", {0.0f, 0.3f, 0.0f}, "");
        playerContainer = Container("PlayerCard", {0.0f, -3.0f, 0.0f}, "Player");
        enemyContainer = Container("EnemyCard", {0.0f, 3.4f, 0.0f}, "Enemy");
    }

    GameObject* Container(const std::string& name, glm::vec3 position, const std::string& tag) {
        GameObject* c = engine->CreateObject(name);
        c->localPosition = position;
        c->tag = tag;
        CardLayout::BuildContainerChildren(c);
        return c;
    }

    template <class Mode>
    std::unique_ptr<Mode> MakeBoard(GameLevel level) {
        // The constructor takes no level, so it is set on the game manager first and is in place
        // whenever the board reads it.
        gameManager->gameLevel = level;
        return std::make_unique<Mode>(cardBackTemplate, iconTemplate, dummyContainer,
                                      playerContainer, enemyContainer, touchGuide, tutorialHand);
    }

    template <class Mode>
    std::unique_ptr<Mode> Dealt(GameLevel level) {
        auto board = MakeBoard<Mode>(level);
        board->ComposeStage();
        return board;
    }

    // Lets every card flight end: 30 frames of 1/60 s.
    void LetCardsLand() {
        for (int i = 0; i < 30; ++i)
            engine->Step(kFrame);
    }

    // The cards lying on a container, after its four fixed children.
    static std::vector<GameObject*> Cards(const GameObject* container) {
        std::vector<GameObject*> out;
        for (size_t i = 4; i < container->ChildCount(); ++i)
            out.push_back(container->Child(i));
        return out;
    }

    // The object must carry a SpriteRenderer; the result is used without a check.
    static int OrderOf(const GameObject* o) {
        return o->GetComponent<SpriteRenderer>()->sortingOrder;
    }

    int CountLog(const std::string& line) const {
        int n = 0;
        for (const auto& l : engine->LogLines())
            n += l == line ? 1 : 0;
        return n;
    }

    // Declared before the engine, so it is built earlier and destroyed later, and stays registered
    // while the engine lives. gtest makes a new fixture for each test, so the record starts empty.
    RecordingSound sound;
    // Owns the scene. The raw pointers below refer into it and are invalid after TearDown resets
    // it.
    std::unique_ptr<Engine> engine;
    GameManager* gameManager = nullptr;
    GameObject* dummyContainer = nullptr;
    GameObject* playerContainer = nullptr;
    GameObject* enemyContainer = nullptr;
    GameObject* cardBackTemplate = nullptr;
    GameObject* iconTemplate = nullptr;
    GameObject* touchGuide = nullptr;
    GameObject* tutorialHand = nullptr;
    GameObject* tutorial = nullptr;
};

}  // namespace om::testing
