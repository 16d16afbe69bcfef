// The theme shop on a small scene built here: the list of the nine themes, the faces of the
// entries and of the detail popup, applying a theme, the tabs and the way back.
#include <gtest/gtest.h>

#include <string>

#include "core/CardIconConfig.h"
#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "frontend/TabPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "themes/Shop.h"
#include "themes/ShopListItem.h"
#include "themes/ShopPopup.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

// SetUp only registers the scenes; Launch creates the game manager, lets it read the stored theme
// for a frame and then loads the shop, which runs BuildShop. A test therefore stores its theme or
// changes slotCount before Launch. After that it clicks buttons or calls the shop and checks three
// places that must agree: the stored preference, the game manager's theme and the faces of the
// entries and popup.
constexpr int kThemes = kGameIconCount;

// The face expected on a holder: Apply is its child 1, Applied its child 2. Child 0 is to stay
// hidden in both cases.
enum class Look { Apply, Applied };

class ShopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine = MakeEngine();
        engine->RegisterScene("Shop", [this](Engine& e) { BuildShop(e); });
        engine->RegisterScene("Menu", [](Engine& e) { e.CreateObject("MenuRoot"); });
    }

    // The title step reads the stored theme; then the shop scene is loaded.
    void Launch() {
        // The manager comes first and gets its frame before the scene loads, because the entries
        // take their faces from the theme it holds.
        gameManager = engine->CreateObject("GameManager")->AddComponent<GameManager>();
        StepFrames(*engine, 1);
        engine->LoadSceneNow("Shop");
    }

    // The scene: MyList already holds a header, the DEFAULT entry and a note; the eight other
    // entries wait elsewhere in reverse order, so only the shop can put them in theme order.
    void BuildShop(Engine& e) {
        // Set before anything else, since Entry and the popup copy this pointer while the scene is
        // being built.
        shop = e.CreateObject("ShopManager")->AddComponent<Shop>();
        shop->backButton = e.CreateObject("BackBtn")->AddComponent<Button>();
        shop->MyList = e.CreateObject("MyList");
        e.CreateObject("Header", shop->MyList);
        GameObject* parked = e.CreateObject("Parked");
        // Sized in advance so that the loop below can fill it from the back by index.
        shop->itemList.assign(kThemes, nullptr);
        shop->itemList[0] = Entry(e, 0, shop->MyList);
        e.CreateObject("Note", shop->MyList);
        for (int i = kThemes - 1; i >= 1; --i)
            shop->itemList[i] = Entry(e, i, parked);

        shop->detailViewPopup = e.CreateObject("DetailView");
        // The popup starts closed, so the first OpenEntry has to be what shows it.
        shop->detailViewPopup->SetActive(false);
        e.CreateObject("Backdrop", shop->detailViewPopup);
        GameObject* panel = e.CreateObject("Panel", shop->detailViewPopup);
        popup = panel->AddComponent<ShopPopup>();
        popup->shopMgr = shop;
        popup->iconConfig = &CardIconConfig::Shared();
        popup->titleText = e.CreateObject("Title", panel)->AddComponent<Text>();
        GameObject* action = e.CreateObject("ApplyBtn", panel);
        Faces(e, action);
        // The listener reads popup when clicked, so a click always reaches the scene's current
        // popup.
        action->AddComponent<Button>()->AddListener([this] { popup->ApplyCharacter(); });
        popup->button = action;
        // One image slot per icon unless a test has lowered slotCount before Launch.
        for (int i = 0; i < slotCount; ++i) {
            GameObject* slot = e.CreateObject("Slot" + std::to_string(i), panel);
            slot->AddComponent<Image>();
            popup->temp.push_back(slot);
        }

        tabs = e.CreateObject("Tabs")->AddComponent<TabPanel>();
        // The theme list is itself the first tab page, so changing tabs hides it.
        tabs->contentsPanels = {shop->MyList, e.CreateObject("OtherPage")};
    }

    // Needs shop to be set already. The theme number doubles as the entry's index in itemList,
    // which Item() relies on.
    GameObject* Entry(Engine& e, int theme, GameObject* parent) {
        GameObject* entry = e.CreateObject("Entry" + std::to_string(theme), parent);
        auto* item = entry->AddComponent<ShopListItem>();
        item->iconID = static_cast<GameIcon>(theme);
        item->shopMgr = shop;
        GameObject* button = e.CreateObject("Button", entry);
        Faces(e, button);
        item->detailViewBtn = button->AddComponent<Button>();
        return entry;
    }
    // The order matters: ExpectLook finds the faces by position, 0 for Plain, 1 for Apply and 2
    // for Applied.
    static void Faces(Engine& e, GameObject* holder) {
        for (const char* name : {"Plain", "Apply", "Applied"})
            e.CreateObject(name, holder);
    }

    ShopListItem* Item(int theme) const {
        return shop->itemList[theme]->GetComponent<ShopListItem>();
    }
    // Checks that exactly one face shows, and which.
    static void ExpectLook(const GameObject* holder, Look look, const std::string& what) {
        EXPECT_FALSE(holder->Child(0)->ActiveSelf()) << what;
        EXPECT_EQ(holder->Child(1)->ActiveSelf(), look == Look::Apply) << what;
        EXPECT_EQ(holder->Child(2)->ActiveSelf(), look == Look::Applied) << what;
    }
    // Checks all nine entries, both their own state and the face on show, so an old Applied face
    // left behind fails as well.
    void ExpectApplied(int applied) const {
        for (int i = 0; i < kThemes; ++i) {
            const std::string what = "entry " + std::to_string(i);
            EXPECT_EQ(Item(i)->IsApplied(), i == applied) << what;
            ExpectLook(Item(i)->detailViewBtn->gameObject,
                       i == applied ? Look::Applied : Look::Apply, what);
        }
    }
    // Goes through the button. Entry adds no listener to it, so this also proves that the shop's
    // own code has bound one.
    void OpenEntry(int theme) { Item(theme)->detailViewBtn->Click(); }
    bool PopupOpen() const { return shop->detailViewPopup->ActiveSelf(); }

    // Read by BuildShop, so a change counts only if made before Launch.
    int slotCount = CardIconConfig::kIconCount;
    std::unique_ptr<Engine> engine;
    GameManager* gameManager = nullptr;
    Shop* shop = nullptr;
    ShopPopup* popup = nullptr;
    TabPanel* tabs = nullptr;
};

TEST_F(ShopTest, FirstLaunchShowsDefaultAppliedAndTheEightOthersApply) {
    Launch();
    ExpectApplied(0);
    EXPECT_FALSE(PopupOpen());
    // The Applied face only ever goes to the theme that the game manager holds.
    Item(static_cast<int>(GameIcon::CUTE))->MyList_Applied_ChangeBtn();
    ExpectApplied(0);
}

TEST_F(ShopTest, AStoredThemeIsTheAppliedOneAfterARestart) {
    // Stored before Launch, as a value left by an earlier run would be.
    engine->Prefs().SetInt(keys::kCurIcon, static_cast<int>(GameIcon::ANIMAL3));
    Launch();
    ExpectApplied(static_cast<int>(GameIcon::ANIMAL3));
}

TEST_F(ShopTest, TheListHoldsTheScenesOwnEntriesThenFoodToMonster) {
    Launch();
    std::vector<std::string> names;
    for (const auto& child : shop->MyList->Children())
        names.push_back(child->name);
    // The first three keep their places, with Note still between Entry0 and the rest. The other
    // eight follow in rising order although they were created from 8 down to 1.
    EXPECT_EQ(names,
              (std::vector<std::string>{"Header", "Entry0", "Note", "Entry1", "Entry2", "Entry3",
                                        "Entry4", "Entry5", "Entry6", "Entry7", "Entry8"}));
}

TEST_F(ShopTest, ApplyingFoodWritesItSwitchesEveryFaceAndClosesThePopup) {
    Launch();
    OpenEntry(static_cast<int>(GameIcon::FOOD));
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(popup->GameIconID(), GameIcon::FOOD);
    ExpectLook(popup->button, Look::Apply, "popup");

    // Clicks the real button here; the second theme below calls ApplyCharacter directly, which is
    // what the button's listener does.
    popup->button->GetComponent<Button>()->Click();
    EXPECT_FALSE(PopupOpen());
    EXPECT_EQ(gameManager->gameIcon, GameIcon::FOOD);
    EXPECT_EQ(engine->Prefs().GetInt(keys::kCurIcon), 1);
    ExpectApplied(1);

    // Applying another one moves the Applied face on again.
    OpenEntry(static_cast<int>(GameIcon::MONSTER));
    // The popup must have taken over the new entry's theme on opening, or this would apply Food
    // again.
    popup->ApplyCharacter();
    EXPECT_EQ(engine->Prefs().GetInt(keys::kCurIcon), 8);
    ExpectApplied(8);
}

TEST_F(ShopTest, ThePopupShowsAppliedOnlyForTheAppliedTheme) {
    Launch();
    for (int theme = 0; theme < kThemes; ++theme) {
        OpenEntry(theme);
        // Nothing was stored before Launch, so theme 0 is the applied one throughout.
        ExpectLook(popup->button, theme == 0 ? Look::Applied : Look::Apply,
                   "theme " + std::to_string(theme));
        // Closed after each theme so that the next OpenEntry has to open it again. Closing applies
        // nothing, or the next theme's check would fail.
        shop->ClosePopup();
        EXPECT_FALSE(PopupOpen());
    }
}

TEST_F(ShopTest, ListViewShowsEachThemesTitleAndAllItsIcons) {
    const char* titles[kThemes] = {"Default", "Food",    "Cute",    "Sea Animal", "Animal1",
                                   "Animal2", "Animal3", "Animal4", "Monster"};
    Launch();
    const CardIconConfig& config = CardIconConfig::Shared();
    for (int theme = 0; theme < kThemes; ++theme) {
        SCOPED_TRACE(titles[theme]);
        OpenEntry(theme);
        EXPECT_EQ(popup->titleText->text, titles[theme]);
        const auto& sprites = *config.ListFor(static_cast<GameIcon>(theme));
        for (int i = 0; i < CardIconConfig::kIconCount; ++i) {
            // ASSERT ends the test at the first wrong slot, so one wrong list does not report
            // every icon.
            ASSERT_EQ(popup->temp[i]->GetComponent<Image>()->sprite, sprites[i]) << "slot " << i;
        }
    }
    // Every theme's pictures differ from the others', so a wrong list cannot pass the loop.
    EXPECT_FALSE(config.ListFor(GameIcon::DEFAULT)->at(0) ==
                 config.ListFor(GameIcon::MONSTER)->at(0));
}

TEST_F(ShopTest, TooFewSlotsFillWhatThereIsAndSaySo) {
    // Comes before Launch because the slots are made while the scene is built.
    slotCount = 10;
    Launch();
    OpenEntry(static_cast<int>(GameIcon::CUTE));
    // Index 9 is the last of the ten slots; it is filled like the others, so running short does
    // not stop the filling early.
    EXPECT_EQ(popup->temp[9]->GetComponent<Image>()->sprite,
              CardIconConfig::Shared().ListFor(GameIcon::CUTE)->at(9));
    int lines = 0;
    // Compares the whole line, and one opening may write it only once.
    for (const auto& l : engine->LogLines())
        lines += l == "Shop: only 10 of the theme's icons can be shown" ? 1 : 0;
    EXPECT_EQ(lines, 1);
}

TEST_F(ShopTest, AValueThatIsNoThemeIsNeitherAppliedNorStored) {
    // Starts from a theme other than the default, so falling back to 0 would be noticed too.
    engine->Prefs().SetInt(keys::kCurIcon, 2);
    Launch();
    // Valid themes run from 0 to 8: this tries 9, just past the end, and then -1, just before the
    // start.
    shop->ApplyIcon(static_cast<GameIcon>(kThemes));
    shop->ApplyIcon(static_cast<GameIcon>(-1));
    EXPECT_EQ(engine->Prefs().GetInt(keys::kCurIcon), 2);
    EXPECT_EQ(gameManager->gameIcon, GameIcon::CUTE);
    ExpectApplied(2);
}

TEST_F(ShopTest, BackLoadsTheMenuWhereverTheShopWasOpenedFrom) {
    Launch();
    // Even with RESULT as the state held by the manager, the button is to lead to the menu.
    gameManager->sceneState = GameScene::RESULT;
    shop->backButton->Click();
    // The frame gives the scene change asked for by the click time to happen.
    StepFrames(*engine, 1);
    EXPECT_EQ(engine->ActiveScene(), "Menu");
}

TEST_F(ShopTest, TabsShowOnePanelAtATimeTheFirstAtStart) {
    Launch();
    StepFrames(*engine, 1);
    GameObject* other = tabs->contentsPanels[1];
    // No tab has been clicked yet, so this is the state TabPanel sets up by itself.
    EXPECT_TRUE(shop->MyList->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
    tabs->ClickTab(1);
    EXPECT_FALSE(shop->MyList->ActiveSelf());
    EXPECT_TRUE(other->ActiveSelf());
    // There are only panels 0 and 1. An index that matches neither hides both and keeps no earlier
    // page on show.
    tabs->ClickTab(5);
    EXPECT_FALSE(shop->MyList->ActiveSelf());
    EXPECT_FALSE(other->ActiveSelf());
}

}  // namespace
}  // namespace om
