// The object model's lookups: by name and by tag, which objects they see (active or not,
// destroyed or not), and when a destroyed object leaves the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// root ─┬─ panel (tag "Card") ── button (tag "Card")
//       └─ other (tag "Card")
class ObjectModelTest : public ::testing::Test {
  public:
    void SetUp() override {
        engine = MakeEngine();
        // The scene is registered as a function, so each load by name builds a new tree with the
        // same four objects.
        engine->RegisterScene("Table", [](Engine& e) {
            GameObject* root = e.CreateObject("root");
            GameObject* panel = e.CreateObject("panel", root);
            panel->tag = "Card";
            e.CreateObject("button", panel)->tag = "Card";
            e.CreateObject("other", root)->tag = "Card";
        });
        engine->LoadSceneNow("Table");
    }
    // Looks through ForEachObject instead of Find, so it also reaches inactive objects and can
    // check Find's answers independently. If a name occurs twice, the last one visited wins.
    GameObject* Named(const std::string& name) {
        GameObject* found = nullptr;
        engine->ForEachObject([&](GameObject& o) {
            if (o.name == name)
                found = &o;
        });
        return found;
    }
    std::vector<std::string> TaggedNames() {
        std::vector<std::string> names;
        for (GameObject* o : engine->FindWithTag("Card"))
            names.push_back(o->name);
        // Sorted so that the comparisons do not depend on the order in which FindWithTag returns
        // objects.
        std::sort(names.begin(), names.end());
        return names;
    }
    std::unique_ptr<Engine> engine;
};

TEST_F(ObjectModelTest, FindAndFindByTagSeeOnlyActiveObjectsThatAreNotDestroyed) {
    // Switching off or destroying panel also hides button, though nothing was done to button
    // itself, which leaves only other among the tagged. Changing button's tag takes it off that
    // list but not out of Find.
    struct Case {
        const char* what;
        std::function<void(ObjectModelTest&)> change;
        bool bButtonFound;
        std::vector<std::string> tagged;
    } cases[] = {
        {"everything active", [](ObjectModelTest&) {}, true, {"button", "other", "panel"}},
        {"the button switched off",
         [](ObjectModelTest& t) { t.Named("button")->SetActive(false); },
         false,
         {"other", "panel"}},
        {"its parent switched off",
         [](ObjectModelTest& t) { t.Named("panel")->SetActive(false); },
         false,
         {"other"}},
        {"its parent destroyed, this frame",
         [](ObjectModelTest& t) { t.engine->Destroy(t.Named("panel")); },
         false,
         {"other"}},
        {"the tag changed",
         [](ObjectModelTest& t) { t.Named("button")->tag = "Chip"; },
         true,
         {"other", "panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Loads the scene anew for each row, so that no change carries over into the next.
        engine->LoadSceneNow("Table");
        c.change(*this);
        GameObject* button = engine->Find("button");
        EXPECT_EQ(button != nullptr, c.bButtonFound);
        if (button) {
            EXPECT_EQ(button, Named("button"));
        }
        EXPECT_EQ(TaggedNames(), c.tagged);
    }
}

TEST_F(ObjectModelTest, AnObjectSwitchedBackOnIsFoundAgain) {
    GameObject* panel = Named("panel");
    // Only panel's own switch changes. Button is hidden through its parent, so switching panel
    // back on is enough to bring it back.
    panel->SetActive(false);
    ASSERT_EQ(engine->Find("button"), nullptr);
    panel->SetActive(true);
    EXPECT_EQ(engine->Find("button"), Named("button"));
    EXPECT_EQ(TaggedNames(), (std::vector<std::string>{"button", "other", "panel"}));
}

TEST_F(ObjectModelTest, FindTakesTheFirstActiveObjectOfThatNameInTreeOrder) {
    GameObject* second = engine->CreateObject("button", Named("other"));
    // Named would return the last of the two buttons here, so the first is reached through its
    // parent instead.
    EXPECT_EQ(engine->Find("button"), Named("panel")->Child(0));
    Named("panel")->SetActive(false);
    EXPECT_EQ(engine->Find("button"), second) << "the inactive first one is passed over";
}

TEST_F(ObjectModelTest, ADestroyedObjectStaysInTheTreeUntilTheEndOfTheFrame) {
    GameObject* panel = Named("panel");
    // Taken before Destroy, to follow the object through its end. The Ref turns empty when the
    // object is freed, while a raw pointer such as panel must not be used after the step below.
    Ref<GameObject> button = panel->Child(0);
    engine->Destroy(panel);
    EXPECT_TRUE(panel->IsDestroyed());
    EXPECT_TRUE(button->IsDestroyed()) << "its children go with it";
    EXPECT_EQ(Named("root")->ChildCount(), 2u) << "still in the tree during this frame";
    EXPECT_TRUE(button) << "a handle still reads it during this frame";
    StepFrames(*engine, 1);
    // Only other is left under root. Panel is looked up by name from here on, because the old
    // pointer no longer points to a living object.
    EXPECT_EQ(Named("root")->ChildCount(), 1u);
    EXPECT_EQ(Named("panel"), nullptr);
    EXPECT_FALSE(button) << "a handle reads empty once the object is freed";
}

}  // namespace
}  // namespace om
