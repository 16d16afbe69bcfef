// The shared layout pieces: popups that shut out what lies beneath, grids and columns that
// place cells where the screens expect them, controls big enough for a finger, and stage
// descriptions that give each mode its piles, counters and countdown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/StageLayout.h"
#include "stage/StageController.h"
#include "support/TestGame.h"

namespace om {
namespace {

// Builds a scene of the test's own on the running game and loads it.
void LoadProbe(TestGame& game, std::function<void(Engine&)> build) {
    // These frames belong to the game's own start; the probe scene only takes over after them.
    game.Step(2);
    // The engine keeps this function, and the tests' builders capture locals by reference, so
    // Probe may only be loaded while the calling test's variables are alive.
    game.engine().RegisterScene("Probe", std::move(build));
    game.engine().LoadSceneNow("Probe");
    // Gives the new scene one frame before a test measures or touches it.
    game.Step(1);
}

// The object must exist and carry a RectTransform, as neither is checked here. The size is in
// canvas units, not screen pixels.
glm::vec2 SizeOf(const GameObject* o) {
    return o->GetComponent<RectTransform>()->size;
}

// The same pair of taps is made with the popup closed, open and closed again, so the running
// totals must read 1, 1 and 2 for each button.
TEST(LayoutPopup, TheBackdropTakesTheTouchesMeantForWhatLiesBeneathUntilTheCloseButton) {
    TestGame game;
    int underBox = 0, besideBox = 0;
    layout::Popup popup;
    LoadProbe(game, [&](Engine&) {
        GameObject* canvas = ui::Canvas();
        ui::MakeButton(canvas, "UnderBox", {.size = {600, 300}})->AddListener([&] { ++underBox; });
        // Clear of the box: only the shade lies over it.
        ui::MakeButton(canvas, "BesideBox", {.position = {0, 750}, .size = {600, 300}})
            ->AddListener([&] { ++besideBox; });
        // Made last, after the buttons it has to cover. The result is kept outside the builder so
        // the test can reach the popup's parts once the scene has loaded.
        popup = layout::MakePopup(canvas, "Popup", {.size = {900, 600}, .title = "Records"});
    });
    // A finger on each button's centre, whatever lies over it (a tap by name refuses a
    // covered button).
    auto tapBoth = [&] {
        // A failed ASSERT in here leaves only the lambda, not the test; the counts checked after
        // each call then show the missing tap.
        for (const char* name : {"UnderBox", "BesideBox"}) {
            Rect r;
            ASSERT_TRUE(ScreenRect(*game.Find(name), r)) << name;
            // ScreenRect gives the button's place in screen coordinates, so the finger lands at x
            // plus half the width and y plus half the height, without asking what is on top.
            game.TapScreen({r.x + r.w / 2, r.y + r.h / 2});
            game.Step(1);
        }
    };

    // Closed at first: the buttons beneath take the taps.
    EXPECT_FALSE(popup.root->ActiveSelf());
    tapBoth();
    EXPECT_EQ(underBox, 1);
    EXPECT_EQ(besideBox, 1);

    popup.root->SetActive(true);
    EXPECT_EQ(popup.root->tag, "Popup");
    // The child order matters: the backdrop comes first and the box second, so the box and its
    // close button lie over the shade instead of under it.
    EXPECT_EQ(popup.root->Child(0), popup.backdrop);
    EXPECT_EQ(popup.root->Child(1), popup.box);
    // The backdrop has to span the whole canvas, or a touch outside the box, such as the one on
    // BesideBox, would get through.
    EXPECT_EQ(SizeOf(popup.backdrop), ui::kCanvasSize);
    EXPECT_EQ(game.Label("Canvas/Popup/Box/Title"), "Records");
    tapBoth();
    EXPECT_EQ(underBox, 1);
    EXPECT_EQ(besideBox, 1);

    // No listener was added to the close button, so the hiding checked next is the popup's own
    // default.
    ASSERT_TRUE(game.Tap("Canvas/Popup/Box/CloseBtn"));
    game.Step(1);
    EXPECT_FALSE(popup.root->ActiveSelf());
    tapBoth();
    // Two rather than three: the taps made while the popup was open were swallowed, not kept for
    // later.
    EXPECT_EQ(underBox, 2);
    EXPECT_EQ(besideBox, 2);
}

TEST(LayoutPopup, AComponentsOwnCloseHandlerCanTakeTheCloseButton) {
    TestGame game;
    int closes = 0;
    layout::Popup popup;
    LoadProbe(game, [&](Engine&) {
        GameObject* canvas = ui::Canvas();
        // With bCloseHides off, a touch on the close button only reaches the listeners, and
        // whoever adds one decides whether the popup goes away. No title is given, so popup.title
        // stays null.
        popup = layout::MakePopup(canvas, "Settings", {.bCloseHides = false, .bStartsOpen = true});
        popup.close->AddListener([&] { ++closes; });
    });
    ASSERT_TRUE(popup.root->ActiveSelf());
    EXPECT_EQ(popup.title, nullptr);
    ASSERT_TRUE(game.Tap("Canvas/Settings/Box/CloseBtn"));
    game.Step(1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(popup.root->ActiveSelf());
}

TEST(LayoutFaces, OneFaceShowsAndATouchOnAnyFaceClicksTheButton) {
    TestGame game;
    int clicks = 0;
    Button* button = nullptr;
    LoadProbe(game, [&](Engine&) {
        GameObject* canvas = ui::Canvas();
        // shown is an index into faces counted from zero, so 1 starts the button on "Apply". The
        // faces become the button's children in the same order.
        button = layout::FaceButton(canvas, "ApplyBtn",
                                    {.size = {300, 100},
                                     .faces = {{.name = "Blank"},
                                               {.name = "Apply", .label = "Apply"},
                                               {.name = "Applied", .label = "Applied"}},
                                     .shown = 1});
        button->AddListener([&] { ++clicks; });
    });
    GameObject* o = button->gameObject;
    ASSERT_EQ(o->ChildCount(), 3u);
    EXPECT_EQ(o->Child(1)->name, "Apply");
    // The asked height of 100 is raised to the touch minimum of 126, and the faces grow with the
    // button so that they still cover it.
    EXPECT_EQ(SizeOf(o), glm::vec2(300, 126));
    EXPECT_EQ(SizeOf(o->Child(2)), glm::vec2(300, 126));
    std::vector<bool> shown;
    for (size_t i = 0; i < o->ChildCount(); ++i)
        shown.push_back(o->Child(i)->ActiveSelf());
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(game.Label("Canvas/ApplyBtn/Apply"), "Apply");

    // Shows face 1, then face 2, and taps the button by its own name each time. One click per face
    // makes the total of 2.
    for (size_t face : {1u, 2u}) {
        for (size_t i = 0; i < o->ChildCount(); ++i)
            o->Child(i)->SetActive(i == face);
        ASSERT_TRUE(game.Tap("Canvas/ApplyBtn"));
        game.Step(1);
    }
    EXPECT_EQ(clicks, 2);
}

// Rows are centred on the number of rows in use, and y grows upwards. For 57 icons in 5 columns
// there are 12 rows, so the first row is 5.5 x 200 = 1100 above the centre. Index 56 is row 11,
// column 1: x = (1 - 2) x 200 = -200 and y = -1100.
TEST(LayoutGrid, CellsGoRowByRowFromTheLeftAroundTheCentre) {
    struct Case {
        const char* what;
        layout::GridOptions options;
        int count;
        int index;
        glm::vec2 expected;
    };
    // A short last row keeps the columns of the rows above, but a lone short row is centred on its
    // own cells: with 2 cells, index 1 lies at (1 - 0.5) x 200 = 100. Four rows of pitch 90 around
    // -50 begin at -50 + 1.5 x 90 = 85.
    const Case cases[] = {
        {"57 icons in 5 columns: the first",
         {.columns = 5, .pitch = {200, 200}},
         57,
         0,
         {-400, 1100}},
        {"57 icons in 5 columns: the last, second in the short last row",
         {.columns = 5, .pitch = {200, 200}},
         57,
         56,
         {-200, -1100}},
        {"57 icons in 5 columns: end of the first row",
         {.columns = 5, .pitch = {200, 200}},
         57,
         4,
         {400, 1100}},
        {"a short single row is centred", {.columns = 5, .pitch = {200, 200}}, 2, 1, {100, 0}},
        {"nine themes in 3 columns, off centre",
         {.centre = {0, -100}, .columns = 3, .pitch = {300, 320}},
         9,
         4,
         {0, -100}},
        {"a column of four rows",
         {.centre = {0, -50}, .columns = 1, .pitch = {0, 90}},
         4,
         0,
         {0, 85}},
        {"a column of four rows: the last",
         {.centre = {0, -50}, .columns = 1, .pitch = {0, 90}},
         4,
         3,
         {0, -185}},
        {"no columns counts as one", {.columns = 0, .pitch = {0, 100}}, 2, 1, {0, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Exact comparison works here because the expected places are whole numbers reached
        // through halves, which a float holds without rounding.
        EXPECT_EQ(layout::GridCell(c.options, c.count, c.index), c.expected);
    }

    std::vector<glm::vec2> placed;
    layout::Column(3, {.x = 10, .centreY = -90, .pitch = 200}, [&](int i, glm::vec2 at) {
        // The number of places stored so far is the index due next, so this also checks that the
        // rows come in order, each once.
        EXPECT_EQ(i, static_cast<int>(placed.size()));
        placed.push_back(at);
    });
    // Three rows of pitch 200 around -90: the middle one is on the centre, the others 200 above
    // and below it.
    EXPECT_EQ(placed, (std::vector<glm::vec2>{{10, 110}, {10, -90}, {10, -290}}));
}

TEST(LayoutControls, ButtonsAreAtLeastATouchTargetUnlessToldOtherwise) {
    TestGame game;
    struct Case {
        const char* name;
        ui::ButtonOptions options;
        glm::vec2 expected;
    };
    // Width and height are raised separately: 600 x 100 becomes 600 x 126, while 100 x 60 grows on
    // both sides. bSmallTarget switches the minimum off, so 280 x 120 stays as asked.
    const std::vector<Case> cases = {
        {"Default", {}, {126, 126}},
        {"Tiny", {.size = {100, 60}}, {126, 126}},
        {"Flat", {.size = {600, 100}}, {600, 126}},
        {"Big", {.size = {780, 210}}, {780, 210}},
        {"Small", {.size = {280, 120}, .bSmallTarget = true}, {280, 120}},
    };
    LoadProbe(game, [&](Engine&) {
        GameObject* canvas = ui::Canvas();
        for (const Case& c : cases)
            ui::MakeButton(canvas, c.name, c.options)->AddListener([] {});
        // A choice button follows the same minimum, so its height of 90 becomes 126.
        layout::ChoiceButton(canvas, "Choice", {.size = {300, 90}, .title = "T", .hint = "H"});
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SizeOf(game.Find(c.name)), c.expected);
    }
    EXPECT_EQ(SizeOf(game.Find("Choice")), glm::vec2(300, 126));
}

// Every control of every screen, closed popups included, is big enough for a finger.
TEST(LayoutControls, EveryButtonOfEveryScreenIsATouchTarget) {
    TestGame game;
    game.Step(2);
    // The names are held as std::string so that the comparison with "Title" below compares text,
    // not pointers.
    for (const std::string scene :
         {"Title", "Menu", "ClassicMode", "ComboMode", "MultiMode", "Result", "Shop"}) {
        SCOPED_TRACE(scene);
        game.engine().LoadSceneNow(scene);
        game.Step(1);
        // Counted so that a screen on which no button was found cannot pass unnoticed.
        int buttons = 0;
        game.engine().ForEachObject([&](GameObject& o) {
            if (!o.GetComponent<Button>())
                return;
            ++buttons;
            glm::vec2 size = SizeOf(&o);
            EXPECT_GE(size.x, ui::kMinTouchTarget) << o.name;
            EXPECT_GE(size.y, ui::kMinTouchTarget) << o.name;
        });
        // Works both ways: Title must have no buttons at all, and each of the other screens at
        // least one.
        EXPECT_EQ(buttons > 0, scene != "Title");
    }
}

// A stage with no rules of its own, so that what the test finds on it was put there by the layout
// and not by a game mode.
class ProbeStage : public StageController {
  public:
    void BuildStage() override {}
    void ImageTouch() override {}
};

TEST(StageDescription, EachModeGetsItsPilesCountersAndCountdown) {
    struct Case {
        const char* mode;
        StageDescription description;
        const char* playerTag;
        const char* otherTag;
        // Each mode has either all three counters or none, which the checks on the stage's text
        // fields rely on.
        std::vector<const char*> counters;  // caption labels present, in the canvas
        bool bCountdown;
        bool bComboText;
        // Applies to the other side's container and to its counter box alike.
        bool bOtherTurned;
    };
    const Case cases[] = {
        {"Classic",
         ClassicStage(),
         "Player",
         "Com",
         {"EnemyCardCntBox", "PlayerCardCntBox", "DummyCardCntBox"},
         false,
         true,
         false},
        {"Combo", ComboStage(), "Player", "", {}, true, true, false},
        {"Multi",
         MultiStage(),
         "Player1",
         "Player2",
         {"EnemyCardCntBox", "PlayerCardCntBox", "DummyCardCntBox"},
         false,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        TestGame game;
        ProbeStage* stage = nullptr;
        StageLayout parts;
        LoadProbe(game, [&](Engine& engine) {
            // The stage component has to exist first, because BuildStage fills in its fields, such
            // as the counter texts and the pause button.
            stage = engine.CreateObject("Stage")->AddComponent<ProbeStage>();
            parts = BuildStage(engine, stage, c.description);
        });
        // Ends the whole test when the builder did not run, before the pointer is used below.
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(parts.stage, stage->gameObject);
        // All three containers exist in every mode: the board is handed all of them.
        ASSERT_NE(game.Find("PlayerContainer"), nullptr);
        ASSERT_NE(game.Find("EnemyContainer"), nullptr);
        ASSERT_NE(game.Find("DummyContainer"), nullptr);
        EXPECT_EQ(game.Find("PlayerContainer")->tag, c.playerTag);
        EXPECT_EQ(game.Find("EnemyContainer")->tag, c.otherTag);
        EXPECT_FLOAT_EQ(game.Find("PlayerContainer")->LocalAngleZ(), 0);
        EXPECT_NEAR(game.Find("EnemyContainer")->LocalAngleZ(), c.bOtherTurned ? 180 : 0, 1e-3);

        std::vector<const char*> counters;
        for (const char* box : {"EnemyCardCntBox", "PlayerCardCntBox", "DummyCardCntBox"}) {
            if (game.Find(box))
                counters.push_back(box);
        }
        // Comparing counts is enough, since the expected list holds either all three of the names
        // looked up here or none. Comparing the vectors would compare the addresses of the
        // strings.
        EXPECT_EQ(counters.size(), c.counters.size());
        EXPECT_EQ(static_cast<bool>(stage->playerCardCntText), !c.counters.empty());
        EXPECT_EQ(static_cast<bool>(stage->enemyCardCntText), !c.counters.empty());
        EXPECT_EQ(static_cast<bool>(stage->dummyCardCntText), !c.counters.empty());
        // Combo has no counters, so the angles are only checked where the box exists; the player's
        // box then exists too.
        if (GameObject* other = game.Find("EnemyCardCntBox")) {
            EXPECT_NEAR(other->LocalAngleZ(), c.bOtherTurned ? 180 : 0, 1e-3);
            EXPECT_FLOAT_EQ(game.Find("PlayerCardCntBox")->LocalAngleZ(), 0);
        }

        // The returned pointers and the object found in the canvas must agree, so a countdown that
        // is built but not handed back fails, as does one in a mode without it.
        EXPECT_EQ(parts.countTimeBar != nullptr, c.bCountdown);
        EXPECT_EQ(parts.countTimeText != nullptr, c.bCountdown);
        EXPECT_EQ(game.Find("Canvas/CountTimeBar") != nullptr, c.bCountdown);
        EXPECT_EQ(static_cast<bool>(stage->comboText), c.bComboText);
        // The pause button and panel belong to every stage.
        EXPECT_TRUE(static_cast<bool>(stage->pauseButton));
        EXPECT_TRUE(static_cast<bool>(stage->pausePanel));
    }
}

}  // namespace
}  // namespace om
