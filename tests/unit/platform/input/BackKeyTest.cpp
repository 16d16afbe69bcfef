// Who takes a press of the back key: the topmost open popup, then the components from the
// last drawn to the first, and when no one does, the game quits.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;

// Says that it was asked, and takes the key or not.
class BackProbe : public Component {
  public:
    bool OnBack() override {
        asked->push_back(gameObject->name);
        return bTakes;
    }
    std::vector<std::string>* asked = nullptr;
    bool bTakes = false;
};

class BackKey : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        canvas = ui::Canvas("Canvas");
    }
    BackProbe* Probe(const std::string& name, bool takes, GameObject* parent = nullptr) {
        auto* p = engine->CreateObject(name, parent)->AddComponent<BackProbe>();
        p->asked = &asked;
        p->bTakes = takes;
        return p;
    }
    // A popup as the layout makes one: tagged, with a close button in its box.
    GameObject* Popup(const std::string& name, bool withClose = true) {
        GameObject* root = engine->CreateObject(name, canvas);
        root->tag = "Popup";
        GameObject* box = ui::Panel(root, "Box", {.size = {600, 600}});
        if (withClose) {
            ui::MakeButton(box, "CloseBtn", {.size = {300, 140}})->AddListener([this, root] {
                closed.push_back(root->name);
                root->SetActive(false);
            });
        }
        return root;
    }
    void Back(int presses = 1) {
        for (int i = 0; i < presses; ++i)
            engine->QueueInput(InputEvent{InputEvent::Type::Back, -1, {0, 0}, false, false});
        engine->Step(testing::kFrame);
    }
    std::unique_ptr<Engine> engine;
    GameObject* canvas = nullptr;
    std::vector<std::string> asked;
    std::vector<std::string> closed;
};

TEST_F(BackKey, ComponentsAreAskedFromTheLastDrawnToTheFirstUntilOneTakesIt) {
    Probe("First", true);
    GameObject* second = engine->CreateObject("Second");
    Probe("Inner", false, second);
    Probe("Last", false);
    BackProbe* off = Probe("Disabled", true);
    off->enabled = false;
    Probe("Hidden", true, engine->CreateObject("Holder"))->gameObject->Parent()->SetActive(false);
    engine->Step(testing::kFrame);

    Back();
    EXPECT_EQ(asked, (std::vector<std::string>{"Last", "Inner", "First"}));
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(BackKey, WhenNoOneTakesItTheGameQuitsAndLaterPressesAreDropped) {
    Probe("Only", false);
    engine->Step(testing::kFrame);
    Back(2);
    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_EQ(asked.size(), 1u);
    EXPECT_EQ(std::count(engine->LogLines().begin(), engine->LogLines().end(),
                         "Back key with nothing to close: quitting"),
              1);
}

TEST_F(BackKey, TheTopmostOpenPopupClosesFirstAndNothingElseIsAsked) {
    Probe("Screen", true);
    GameObject* lower = Popup("Lower");
    GameObject* upper = Popup("Upper");
    GameObject* closedOne = Popup("ClosedAlready");
    closedOne->SetActive(false);
    engine->Step(testing::kFrame);

    Back();
    EXPECT_EQ(closed, (std::vector<std::string>{"Upper"}));
    EXPECT_FALSE(upper->ActiveSelf());
    EXPECT_TRUE(lower->ActiveSelf());
    EXPECT_TRUE(asked.empty());
    // A close is a click of the button: the clicked control is the popup's close button.
    EXPECT_EQ(engine->Input().SelectedControl(), "CloseBtn");

    Back();
    EXPECT_EQ(closed, (std::vector<std::string>{"Upper", "Lower"}));
    Back();
    EXPECT_EQ(asked, (std::vector<std::string>{"Screen"}));
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(BackKey, APopupsOwnComponentMayTakeItAndOneWithoutAClosePieceIsHidden) {
    GameObject* bare = Popup("Bare", false);
    GameObject* owned = Popup("Owned");
    BackProbe* owner = Probe("Owner", true, owned);
    engine->Step(testing::kFrame);

    Back();
    EXPECT_EQ(asked, (std::vector<std::string>{"Owner"}));
    EXPECT_TRUE(closed.empty());  // the component closed it its own way (here: not at all)
    owner->bTakes = false;
    Back();
    EXPECT_EQ(closed, (std::vector<std::string>{"Owned"}));
    Back();
    EXPECT_FALSE(bare->ActiveSelf());
    EXPECT_FALSE(engine->QuitRequested());
}

TEST_F(BackKey, APressWhileASceneLoadIsPendingIsDropped) {
    engine->RegisterScene("Next", [](Engine& e) { e.CreateObject("Fresh"); });
    Probe("Only", false);
    engine->Step(testing::kFrame);
    engine->LoadScene("Next");
    Back();
    EXPECT_TRUE(asked.empty());
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_EQ(engine->ActiveScene(), "Next");
}

}  // namespace
}  // namespace om
