/*
 * Steps a real engine to check two small interface helpers: the component that removes a finished
 * particle effect, and the tab strip that shows one page at a time. The tab tests share a strip of
 * three buttons, each with an Image whose colour tells whether its tab is selected.
 */
#include <gtest/gtest.h>

#include "frontend/ParticleAutoDestroy.h"
#include "frontend/TabButton.h"
#include "frontend/TabController.h"
#include "frontend/TabPanel.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

TEST(ParticleAutoDestroy, RemovesTheEffectInTheFirstFrameItsParticlesAreGone) {
    auto engine = MakeEngine();
    GameObject* effect = engine->CreateObject("Effect");
    auto* ps = effect->AddComponent<ParticleSystem>();
    effect->AddComponent<ParticleAutoDestroy>();
    // The counterpart: without a particle system there is nothing to wait for, and the object must
    // stay.
    GameObject* plain = engine->CreateObject("NoParticles");
    plain->AddComponent<ParticleAutoDestroy>();

    int frames = 0;
    // The limit of 600 frames ends the loop if the effect is never removed.
    while (engine->Find("Effect") && frames < 600) {
        StepFrames(*engine, 1);
        ++frames;
        // Still there after a frame only while its particles live.
        if (engine->Find("Effect")) {
            // ps belongs to the effect, so it may be read only while the effect can still be
            // found.
            EXPECT_TRUE(ps->IsAlive()) << frames;
        }
    }
    EXPECT_EQ(engine->Find("Effect"), nullptr);
    EXPECT_GT(frames, 10);  // a burst lives a while first
    EXPECT_LT(frames, 120);
    StepFrames(*engine, 120);
    EXPECT_NE(engine->Find("NoParticles"), nullptr);
}

class TabsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        GameObject* strip = engine->CreateObject("Strip");
        panel = strip->AddComponent<TabPanel>();
        // Button i and page i are pushed together because the panel pairs them by index.
        for (int i = 0; i < 3; ++i) {
            GameObject* button = engine->CreateObject("Tab" + std::to_string(i), strip);
            button->AddComponent<Image>();
            panel->tabButtons.push_back(button->AddComponent<TabButton>());
            panel->contentsPanels.push_back(engine->CreateObject("Page" + std::to_string(i)));
        }
    }
    Color ButtonColor(int i) const {
        return panel->tabButtons[i]->gameObject->GetComponent<Image>()->color;
    }
    std::unique_ptr<Engine> engine;
    TabPanel* panel = nullptr;
};

TEST_F(TabsTest, TheFirstTabShowsAtStartAndAClickShowsOnlyItsPanel) {
    const Color violet = Color::Rgba8(139, 0, 255, 255), grey = Color::Rgba8(168, 168, 168, 255);
    // The first tab is selected by the engine's first frame, not by SetUp.
    StepFrames(*engine, 1);
    EXPECT_TRUE(panel->contentsPanels[0]->ActiveSelf());
    EXPECT_FALSE(panel->contentsPanels[1]->ActiveSelf());
    EXPECT_EQ(ButtonColor(0), violet);
    EXPECT_EQ(ButtonColor(2), grey);

    // Takes effect at once: the checks below run without another frame.
    panel->ClickTab(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->contentsPanels[i]->ActiveSelf(), i == 2) << i;
        EXPECT_EQ(ButtonColor(i), i == 2 ? violet : grey) << i;
    }
    panel->ClickTab(7);  // no such tab: everything hidden and unselected
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(panel->contentsPanels[i]->ActiveSelf());
        EXPECT_EQ(ButtonColor(i), grey);
    }
}

TEST_F(TabsTest, SetTabFrontMovesTheTabToTheConfiguredSiblingPosition) {
    auto* controller = engine->CreateObject("Controller")->AddComponent<TabController>();
    // The first button starts at index 0 of three siblings, so moving it to 2 makes it the last.
    controller->tabCount = 2;
    GameObject* first = panel->tabButtons[0]->gameObject;
    controller->SetTabFront(first);
    EXPECT_EQ(first->SiblingIndex(), 2);
}

}  // namespace
}  // namespace om
