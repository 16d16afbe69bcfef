// The back key (Escape) on every screen, as a player presses it.
#include <gtest/gtest.h>

#include <functional>

#include "GameFlow.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenGeometry.h"
#include "platform/ui/UiFactory.h"
#include "records/SoundManager.h"
#include "scenes/Layout.h"
#include "scenes/Scenes.h"
#include "scenes/Style.h"
#include "themes/Shop.h"

namespace om {
namespace {

using namespace flow;

// A missing object gives a position no panel has, so a comparison fails with a readable number
// instead of a crash.
float AnchoredX(TestGame& game, const std::string& name) {
    GameObject* o = game.Find(name);
    return o ? o->localPosition.x : -99999.0f;
}

// The shop's manager with a detail popup, as the shop scene holds them.
void BuildShopFixture(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    auto* shop = engine.CreateObject("ShopManager")->AddComponent<Shop>();
    shop->MyList = engine.CreateObject("MyList", canvas);
    GameObject* popup = engine.CreateObject("DetailViewPopup", canvas);
    ui::Panel(popup, "Backdrop", {.size = ui::kCanvasSize});
    ui::Panel(popup, "Box", {.size = {900, 1200}});
    // Hidden at first, so the same fixture serves both shop cases; the popup case switches it on
    // itself.
    popup->SetActive(false);
    shop->detailViewPopup = popup;
}

// Goes through the menu first, as a player would, then loads the fixture under a name of its own.
// The scene is registered here because each case has a new engine.
void ToShop(TestGame& game) {
    ToMenu(game);
    game.engine().RegisterScene("ShopFixture", BuildShopFixture);
    game.engine().LoadSceneNow("ShopFixture");
}

// The menu loads at the end of the frame after the press.
void BackOnTheMenu(TestGame& game) {
    game.Step();
    EXPECT_EQ(game.Scene(), "Menu");
    EXPECT_FALSE(game.engine().QuitRequested());
}

// From the menu into a game of that mode, half a second in, paused by its button or not.
std::function<void(TestGame&)> InGame(std::string modeButton, std::string scene,
                                      bool paused = false) {
    // Captured by value: the function is kept in the case table and runs after these arguments are
    // gone. A failed ASSERT inside leaves only this function, so the test has to look for it
    // afterwards.
    return [=](TestGame& g) {
        ToMenu(g);
        StartGame(g, modeButton, "EasyLevelBtn", scene);
        g.StepSeconds(0.5);
        if (paused) {
            ASSERT_TRUE(g.Tap("PauseBtn"));
            ASSERT_NE(g.Find("PausePanel"), nullptr);
        }
    };
}

// Expects a game that was running before the press to be held: panel up, clock stopped, music
// silent, and no request to quit.
void Paused(TestGame& g) {
    EXPECT_NE(g.Find("PausePanel"), nullptr);
    EXPECT_EQ(g.engine().TimeScale(), 0.0);
    EXPECT_FALSE(SoundManager::Instance()->Source(Clip::inGameBackground)->IsPlaying());
    EXPECT_FALSE(g.engine().QuitRequested());
    // Whichever is drawn first, the stage leaves the open panel's key to the panel.
    EXPECT_FALSE(Stage(g)->OnBack());
}

std::function<void(TestGame&)> Resumed(std::string scene) {
    return [=](TestGame& g) {
        EXPECT_EQ(g.Find("PausePanel"), nullptr);
        EXPECT_EQ(g.engine().TimeScale(), 1.0);
        EXPECT_TRUE(SoundManager::Instance()->Source(Clip::inGameBackground)->IsPlaying());
        // The scene tells resuming apart from leaving the game, which would close the panel too.
        EXPECT_EQ(g.Scene(), scene);
    };
}

// One row of the table: reach takes a new game from the title to the screen, the test presses back
// once, and expect checks what came of it. The screen's text names the row in a failure.
struct Case {
    const char* screen;
    std::function<void(TestGame&)> reach;
    std::function<void(TestGame&)> expect;
};

TEST(BackKeyScreens, EachScreenTakesItItsOwnWay) {
    const Case cases[] = {
        {"title: quits", [](TestGame&) {},
         [](TestGame& g) {
             // No steps lead here, since a new game already stands at the title. Quitting is a
             // request on the engine, so the scene stays loaded and can still be asked for.
             EXPECT_TRUE(g.engine().QuitRequested());
             EXPECT_EQ(g.Scene(), kTitleScene);
         }},
        {"menu, mode panel: quits", [](TestGame& g) { ToMenu(g); },
         [](TestGame& g) {
             EXPECT_TRUE(g.engine().QuitRequested());
             EXPECT_EQ(g.Scene(), "Menu");
         }},
        {"menu, level panel: back to the mode panel",
         [](TestGame& g) {
             ToMenu(g);
             ASSERT_TRUE(g.Tap("ComboModeBtn"));
             // Time for the panels to finish sliding. The shown panel rests at x 0, and asserting
             // it makes sure the press does not come halfway through the slide.
             g.StepSeconds(0.8);
             ASSERT_EQ(AnchoredX(g, "LevelPanel"), 0.0f);
         },
         [](TestGame& g) {
             EXPECT_FALSE(g.engine().QuitRequested());
             g.StepSeconds(0.8);
             EXPECT_EQ(AnchoredX(g, "ModePanel"), 0.0f);
             // The two panels have changed places: the mode panel is at 0 and the level panel is
             // parked to the side. The mode picked before stays set, as going back does not undo
             // it.
             EXPECT_EQ(AnchoredX(g, "LevelPanel"), 1096.0f);
             EXPECT_EQ(GameManager::Instance()->gameMode, GameMode::COMBO);
             // Now on the mode panel, the next press quits.
             g.Back();
             EXPECT_TRUE(g.engine().QuitRequested());
         }},
        {"menu, popup open: the popup closes",
         [](TestGame& g) {
             ToMenu(g);
             // Made directly on the menu's canvas and already open, so the case does not depend on
             // which button opens a popup.
             layout::MakePopup(g.Find("Canvas"), "FixturePopup",
                               {.title = "Records", .bStartsOpen = true});
             g.Step();
         },
         [](TestGame& g) {
             EXPECT_FALSE(g.engine().QuitRequested());
             // The menu's own answer to the key is to quit, so the checks show that the popup took
             // the press before the menu could.
             EXPECT_EQ(g.Find("FixturePopup"), nullptr);
             EXPECT_EQ(g.Scene(), "Menu");
         }},
        {"menu, leaderboards open: they close",
         [](TestGame& g) {
             ToMenu(g);
             ASSERT_TRUE(g.Tap("RankBtn"));
             ASSERT_NE(g.Find("LeaderboardOverlay"), nullptr);
         },
         [](TestGame& g) {
             g.Step();  // the overlay goes at the end of the frame
             EXPECT_FALSE(g.engine().QuitRequested());
             EXPECT_EQ(g.Find("LeaderboardOverlay"), nullptr);
         }},
        {"Classic game: the pause panel opens", InGame("ClassicModeBtn", "ClassicMode"), Paused},
        {"Combo game: the pause panel opens", InGame("ComboModeBtn", "ComboMode"), Paused},
        {"Multi game: the pause panel opens", InGame("MultiModeBtn", "MultiMode"), Paused},
        {"Classic pause panel: the game resumes", InGame("ClassicModeBtn", "ClassicMode", true),
         Resumed("ClassicMode")},
        {"Combo pause panel: the game resumes", InGame("ComboModeBtn", "ComboMode", true),
         Resumed("ComboMode")},
        {"Multi pause panel: the game resumes", InGame("MultiModeBtn", "MultiMode", true),
         Resumed("MultiMode")},
        {"tutorial game: the pause panel opens",
         [](TestGame& g) {
             ToMenu(g);
             // The tutorial is played in the Classic scene, so the scene's name is what shows that
             // the button worked.
             ASSERT_TRUE(g.Tap("TutorialBtn"));
             g.StepSeconds(0.1);
             ASSERT_EQ(g.Scene(), "ClassicMode");
         },
         [](TestGame& g) {
             EXPECT_NE(g.Find("PausePanel"), nullptr);
             EXPECT_EQ(g.engine().TimeScale(), 0.0);
         }},
        {"result screen: to the menu",
         [](TestGame& g) {
             ToMenu(g);
             // The result is handed over directly, which spares playing a whole game to reach this
             // screen.
             ShowResult(g, {GameMode::CLASSIC, GameLevel::EASY, 12, 9, 3, 40.0f});
             ASSERT_EQ(g.Scene(), "Result");
         },
         BackOnTheMenu},
        {"shop: to the menu", ToShop, BackOnTheMenu},
        {"shop, detail popup open: it closes",
         [](TestGame& g) {
             ToShop(g);
             // The popup is inactive at this point, so it is picked out by name from among the
             // engine's objects and switched on, with no shop item tapped.
             g.engine().ForEachObject([](GameObject& o) {
                 if (o.name == "DetailViewPopup")
                     o.SetActive(true);
             });
         },
         [](TestGame& g) {
             g.Step();
             EXPECT_EQ(g.Find("DetailViewPopup"), nullptr);
             EXPECT_EQ(g.Scene(), "ShopFixture");
             // The first press was used up by the popup and left the shop loaded; with the popup
             // gone, a second one leads to the menu.
             g.Back();
             BackOnTheMenu(g);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        // A new data folder and game for each row, so that a quit request or a saved record cannot
        // carry over to the next. The flag is stored before the game is made, so the game starts
        // as that of a player who has finished the tutorial.
        DataDir data;
        data.SetString("Tutorial", "TRUE");
        TestGame game(data.Path());
        c.reach(game);
        // A failed ASSERT inside reach returns from reach alone. Without this check the press
        // would be made on the wrong screen and the failures after it would mislead.
        if (::testing::Test::HasFatalFailure())
            return;
        // A quit already requested on the way would let the rows that expect one pass without the
        // press doing anything.
        ASSERT_FALSE(game.engine().QuitRequested());
        game.Back();
        c.expect(game);
    }
}

// A click that loads a scene and a back press in the same frame: the click wins, and the
// press is not taken by the screen that is being left.
TEST(BackKeyScreens, APressInTheFrameOfASceneChangeIsDropped) {
    DataDir data;
    data.SetString("Tutorial", "TRUE");
    TestGame game(data.Path());
    ToMenu(game);
    GameObject* button = game.Find("TutorialBtn");
    Rect r;
    ASSERT_TRUE(button && ScreenRect(*button, r));
    const glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    // The press gets a frame to itself, so that the release in the next frame completes the click.
    game.engine().QueueInput({InputEvent::Type::Down, 0, at, true, true});
    game.Step();
    game.engine().QueueInput({InputEvent::Type::Up, 0, at, true, true});
    // Queued after the release and before the step, so one frame handles both: the click asks for
    // the new scene, then the back press arrives.
    game.engine().QueueInput({InputEvent::Type::Back, -1, {0, 0}, false, false});
    game.Step();
    // On the menu's mode panel a back press quits, so a request here would mean that the menu had
    // still taken it.
    EXPECT_FALSE(game.engine().QuitRequested());
    EXPECT_EQ(game.Scene(), "ClassicMode");
}

}  // namespace
}  // namespace om
