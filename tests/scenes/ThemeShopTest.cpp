// The theme shop as a player reaches it: from the menu or the result screen, a theme
// applied in its detail popup, the next game's cards, and the next launch.
#include <gtest/gtest.h>

#include "GameFlow.h"
#include "core/CardIconConfig.h"
#include "core/PrefKeys.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace om {
namespace {

using namespace flow;

const std::string kPopup = "Canvas/DetailViewPopup";
const char* const kEntries[] = {"DefaultEntry",   "FoodEntry",    "CuteEntry",
                                "SeaAnimalEntry", "Animal1Entry", "Animal2Entry",
                                "Animal3Entry",   "Animal4Entry", "MonsterEntry"};

// The face each entry shows, in theme order: "Apply", "Applied" or "?" when not exactly one.
std::vector<std::string> Faces(TestGame& game) {
    std::vector<std::string> faces;
    for (const char* entry : kEntries) {
        const std::string at = std::string("Canvas/MyList/") + entry;
        const bool apply = game.Find(at + "/Apply") != nullptr;
        const bool applied = game.Find(at + "/Applied") != nullptr;
        const bool plain = game.Find(at + "/Plain") != nullptr;
        faces.push_back(apply == applied || plain ? "?" : apply ? "Apply" : "Applied");
    }
    return faces;
}

std::vector<std::string> AppliedAt(int theme) {
    std::vector<std::string> faces(9, "Apply");
    faces[static_cast<size_t>(theme)] = "Applied";
    return faces;
}

TEST(ThemeShop, FirstLaunchShowsDefaultAppliedAndTheListInThemeOrder) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    ToShop(game);
    EXPECT_EQ(Faces(game), AppliedAt(0));
    // Top to bottom in theme order, none over another.
    GameObject* list = game.Find("Canvas/MyList");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ChildCount(), 9u);
    for (size_t i = 0; i < 9; ++i) {
        SCOPED_TRACE(kEntries[i]);
        EXPECT_EQ(list->Child(i)->name, kEntries[i]);
        if (i > 0) {
            EXPECT_LT(list->Child(i)->localPosition.y + 150, list->Child(i - 1)->localPosition.y);
        }
    }
    EXPECT_EQ(game.Label(std::string("Canvas/MyList/FoodEntry/Title")), "Food");

    // The detail popup of the applied theme shows Applied, of another Apply.
    ASSERT_TRUE(game.Tap("Canvas/MyList/DefaultEntry"));
    game.Step(1);
    ASSERT_NE(game.Find(kPopup), nullptr);
    EXPECT_EQ(game.Label(kPopup + "/Box/Title"), "Default");
    EXPECT_NE(game.Find(kPopup + "/Box/ApplyBtn/Applied"), nullptr);
    EXPECT_EQ(game.Find(kPopup + "/Box/ApplyBtn/Apply"), nullptr);
    // The Applied face applies nothing; Close shuts the popup.
    ASSERT_TRUE(game.Tap(kPopup + "/Box/ApplyBtn"));
    game.Step(1);
    EXPECT_NE(game.Find(kPopup), nullptr);
    ASSERT_TRUE(game.Tap(kPopup + "/Box/CloseBtn"));
    game.Step(1);
    EXPECT_EQ(game.Find(kPopup), nullptr);
    EXPECT_EQ(game.Prefs().GetInt(keys::kCurIcon), 0);
}

// All 57 icons of the theme on two pages, each icon at least 192 canvas units (96 px on a
// 540 x 960 screen), every slot inside the popup's box.
TEST(ThemeShop, TheDetailPopupShowsAllIconsOfTheThemeBigEnoughToTellApart) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    ToShop(game);
    ASSERT_TRUE(game.Tap("Canvas/MyList/CuteEntry"));
    game.Step(1);
    EXPECT_EQ(game.Label(kPopup + "/Box/Title"), "Cute");
    EXPECT_NE(game.Find(kPopup + "/Box/ApplyBtn/Apply"), nullptr);
    const std::vector<Sprite>& cute = CardIconConfig::Shared().cuteIconSprites;
    int seen = 0;
    for (const char* tab : {"Icons1-30Tab", "Icons31-57Tab"}) {
        ASSERT_TRUE(game.Tap(kPopup + "/Box/PageTabs/" + tab));
        game.Step(1);
        std::vector<glm::vec2> centres;  // of the icons shown together, which must not overlap
        for (int k = 1; k <= CardIconConfig::kIconCount; ++k) {
            GameObject* slot = game.Find("Icon" + std::to_string(k));
            if (!slot || slot->Parent()->Parent()->name != "Box")
                continue;
            ++seen;
            SCOPED_TRACE(k);
            EXPECT_EQ(slot->GetComponent<Image>()->sprite, cute[static_cast<size_t>(k - 1)]);
            const glm::vec2 size = slot->GetComponent<RectTransform>()->size;
            EXPECT_GE(std::min(size.x, size.y), 192.0f);
            const glm::vec2 at = glm::vec2(slot->localPosition + slot->Parent()->localPosition);
            EXPECT_LE(std::abs(at.x) + size.x / 2, 1060 / 2.0f);
            EXPECT_LE(std::abs(at.y) + size.y / 2, 1880 / 2.0f);
            for (glm::vec2 other : centres) {
                EXPECT_TRUE(std::abs(other.x - at.x) >= size.x ||
                            std::abs(other.y - at.y) >= size.y)
                    << "overlaps an icon at " << other.x << "," << other.y;
            }
            centres.push_back(at);
        }
    }
    EXPECT_EQ(seen, CardIconConfig::kIconCount);
}

TEST(ThemeShop, ApplyingFoodClosesThePopupSwitchesTheFacesDealsFoodAndSurvivesARestart) {
    PlayedBefore data;
    {
        TestGame game(data.Path());
        ToMenu(game);
        ToShop(game);
        ASSERT_TRUE(game.Tap("Canvas/MyList/FoodEntry"));
        game.Step(1);
        EXPECT_EQ(game.Label(kPopup + "/Box/Title"), "Food");
        ASSERT_TRUE(game.Tap(kPopup + "/Box/ApplyBtn"));
        game.Step(1);
        EXPECT_EQ(game.Find(kPopup), nullptr);
        EXPECT_EQ(Faces(game), AppliedAt(1));
        EXPECT_EQ(game.Prefs().GetInt(keys::kCurIcon), static_cast<int>(GameIcon::FOOD));

        ASSERT_TRUE(game.Tap("BackBtn"));
        game.Step(1);
        ASSERT_EQ(game.Scene(), "Menu");
        StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
        game.StepSeconds(1.5);
        // Every dealt icon is drawn from the food set.
        const std::vector<Sprite>& food = CardIconConfig::Shared().foodIconSprites;
        int icons = 0;
        game.engine().ForEachObject([&](GameObject& o) {
            auto* view = o.GetComponent<CardImage>();
            if (!view || !o.ActiveInHierarchy() || view->ImageNumber() == 0)
                return;
            ++icons;
            EXPECT_EQ(o.GetComponent<SpriteRenderer>()->sprite,
                      food[static_cast<size_t>(view->ImageNumber() - 1)])
                << o.name;
        });
        EXPECT_GE(icons, 10);
    }
    TestGame game(data.Path());
    ToMenu(game);
    EXPECT_EQ(GameManager::Instance()->gameIcon, GameIcon::FOOD);
    ToShop(game);
    EXPECT_EQ(Faces(game), AppliedAt(1));
}

TEST(ThemeShop, BackFromAShopOpenedOnTheResultScreenLeadsToTheMenu) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMenu(game);
    ShowResult(game, {GameMode::CLASSIC, GameLevel::EASY, 12, 9, 0, 40.0f});
    ASSERT_EQ(game.Scene(), "Result");
    ASSERT_TRUE(game.Tap("ShopBtn"));
    game.Step(1);
    ASSERT_EQ(game.Scene(), "Shop");
    // Applying on the way changes nothing about where Back leads.
    ASSERT_TRUE(game.Tap("Canvas/MyList/MonsterEntry"));
    game.Step(1);
    ASSERT_TRUE(game.Tap(kPopup + "/Box/ApplyBtn"));
    game.Step(1);
    EXPECT_EQ(Faces(game), AppliedAt(8));
    ASSERT_TRUE(game.Tap("BackBtn"));
    game.Step(1);
    EXPECT_EQ(game.Scene(), "Menu");
}

}  // namespace
}  // namespace om
