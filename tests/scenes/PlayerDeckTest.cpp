// The player's own decks as a player meets them: made in the shop's My decks page from typed
// words or dropped pictures, applied, dealt in a whole game, found again after a restart,
// renamed and deleted, never in a built-in theme's place.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameFlow.h"
#include "core/CardImage.h"
#include "core/PrefKeys.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "support/TestPictures.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerDecks.h"

namespace om {
namespace {

using namespace flow;

const std::string kPage = "Canvas/MyDecksPage";
const std::string kPopup = "Canvas/DeckPopup/Box";

void Type(TestGame& game, const std::string& field, const std::string& text) {
    ASSERT_TRUE(game.Tap(field));
    game.engine().QueueInput(InputEvent::Typed(text));
    game.Step(1);
    game.engine().QueueInput(InputEvent::Edit(EditKey::Enter));
    game.Step(1);
}

void ToMyDecks(TestGame& game) {
    ToMenu(game);
    ASSERT_TRUE(game.Tap("ShopBtn"));
    game.Step(1);
    ASSERT_TRUE(game.Tap("Canvas/ShopTabs/MydecksTab"));
    game.Step(1);
}

// A new deck of that name, made on the page; its popup opens.
void MakeDeck(TestGame& game, const std::string& name) {
    Type(game, kPage + "/NewDeck/NewDeckName", name);
    ASSERT_NE(game.Find(kPopup), nullptr) << "no deck popup for " << name;
}

// Every icon the board dealt shows one of the deck's own pictures.
void ExpectDealtFromTheDeck(TestGame& game) {
    Board* board = Stage(game)->GetBoard();
    for (const auto& card : {board->PlayerCardObj(), board->DummyCardObj()}) {
        for (GameObject* icon : card) {
            ASSERT_NE(icon, nullptr);
            EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->sprite.texture.rfind("gen:symbol", 0),
                      0u);
        }
    }
}

void PlayToTheResult(TestGame& game) {
    TakeAllCards(game);
    EXPECT_TRUE(game.RunUntil([&] { return game.Scene() == "Result"; }, 3.0));
}

TEST(PlayerDeck, ThirtyOneTypedWordsPlayANormalClassicGameToItsEnd) {
    PlayedBefore data;
    {
        TestGame game(data.Path());
        ToMyDecks(game);
        MakeDeck(game, "Our words");
        EXPECT_EQ(game.Label(kPopup + "/Title"), "Our words");
        const char* words[] = {"apple",
                               "bear",
                               "cloud",
                               "dragon fruit",
                               "egg",
                               "forest",
                               "guitar",
                               "house",
                               "island",
                               "jelly",
                               "kite",
                               "lemon",
                               "mouse",
                               "north",
                               "ocean",
                               "pencil",
                               "queen",
                               "river",
                               "stone",
                               "tiger",
                               "umbrella",
                               "violin",
                               "window",
                               "yarn",
                               "zebra",
                               "anchor",
                               "basket",
                               "candle",
                               "desert",
                               "engine",
                               "a very long word indeed"};
        for (const char* word : words)
            Type(game, kPopup + "/WordField", word);
        EXPECT_EQ(game.Label(kPopup + "/Counts"),
                  "31 symbols: plays EASY, NORMAL; 26 more for HARD");
        // A word the deck holds already is turned away.
        Type(game, kPopup + "/WordField", "Apple");
        EXPECT_EQ(game.Label(kPopup + "/Message"), "Apple: already in the deck");
        ASSERT_TRUE(game.Tap(kPopup + "/DeckApplyBtn"));
        game.Step(1);
        EXPECT_EQ(game.Prefs().GetInt(keys::kCurIcon), kPlayerDeckBase + 1);
    }
    // After a restart the deck is there and still applied; a NORMAL game deals its words.
    TestGame game(data.Path());
    ToMenu(game);
    StartGame(game, "ClassicModeBtn", "NormalLevelBtn", "ClassicMode");
    ExpectDealtFromTheDeck(game);
    PlayToTheResult(game);
}

TEST(PlayerDeck, DroppedPicturesMakeADeckThatPlaysAndALevelItCannotFillDealsDefault) {
    PlayedBefore data;
    TempDir pictures("onematch-pictures");
    TestGame game(data.Path());
    ToMyDecks(game);
    // Dropped with no deck open: a new one takes them and opens.
    for (int i = 0; i < 22; ++i) {
        const std::string file = pictures.File("p" + std::to_string(i) + ".png");
        ASSERT_TRUE(test_pictures::WriteDistinct(file, i));
        game.engine().QueueDroppedFile(file);
    }
    game.engine().QueueDroppedFile(pictures.File("p3.png"));  // the same picture twice
    game.Step(1);
    EXPECT_EQ(game.Label(kPopup + "/Title"), "My pictures");
    EXPECT_EQ(game.Label(kPopup + "/Counts"), "23 symbols: plays EASY; 8 more for NORMAL");
    EXPECT_EQ(game.Label(kPopup + "/LookAlikes"), "Look alike: p3.png and p3.png");
    // The twin goes again: the symbol picked, then Remove.
    ASSERT_TRUE(game.Tap(kPopup + "/SymbolPage1/Symbol23"));
    game.Step(1);
    ASSERT_TRUE(game.Tap(kPopup + "/RemoveBtn"));
    game.Step(1);
    EXPECT_EQ(game.Label(kPopup + "/LookAlikes"), "");
    ASSERT_TRUE(game.Tap(kPopup + "/DeckApplyBtn"));
    game.Step(1);
    ASSERT_TRUE(game.Tap(kPopup + "/CloseBtn"));
    game.Step(1);
    EXPECT_EQ(game.Label(kPage + "/DeckRow1/Info"),
              "Applied, 22 symbols: plays EASY; 9 more for NORMAL");
    ASSERT_TRUE(game.Tap("BackBtn"));
    game.Step(1);
    StartGame(game, "ClassicModeBtn", "EasyLevelBtn", "ClassicMode");
    ExpectDealtFromTheDeck(game);
    PlayToTheResult(game);
    // NORMAL needs 31 pictures: that game is dealt in the default theme, not half of each.
    game.engine().LoadSceneNow("Menu");
    game.Step(1);
    StartGame(game, "ClassicModeBtn", "NormalLevelBtn", "ClassicMode");
    for (GameObject* icon : Stage(game)->GetBoard()->DummyCardObj())
        EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->sprite.texture, "icons/theme0.png");
}

TEST(PlayerDeck, RenamedAndDeletedDecksNeverTakeABuiltInThemesPlace) {
    PlayedBefore data;
    TestGame game(data.Path());
    ToMyDecks(game);
    MakeDeck(game, "Food");  // a theme's name: the deck takes the next free one
    EXPECT_EQ(game.Label(kPopup + "/Title"), "Food 2");
    Type(game, kPopup + "/WordField", "pizza");
    ASSERT_TRUE(game.Tap(kPopup + "/NameField"));
    game.engine().QueueInput(InputEvent::Edit(EditKey::End));
    for (int i = 0; i < 2; ++i)
        game.engine().QueueInput(InputEvent::Edit(EditKey::Backspace));
    game.Step(1);
    ASSERT_TRUE(game.Tap(kPopup + "/RenameBtn"));
    game.Step(1);
    EXPECT_EQ(game.Label(kPopup + "/Message"), "Food is taken: a theme has that name.");
    Type(game, kPopup + "/NameField", " and drink");
    EXPECT_EQ(game.Label(kPopup + "/Title"), "Food and drink");
    // Deleting the applied deck gives the default theme back; the first press asks.
    PlayerDecks::Instance()->Store().Add(1, std::vector<PlayerSymbol>(20, PlayerSymbol{}), nullptr);
    PlayerDecks::Instance()->Changed(1);
    ASSERT_TRUE(game.Tap(kPopup + "/DeckApplyBtn"));
    game.Step(1);
    EXPECT_EQ(game.Prefs().GetInt(keys::kCurIcon), kPlayerDeckBase + 1);
    ASSERT_TRUE(game.Tap(kPopup + "/DeleteBtn"));
    game.Step(1);
    EXPECT_NE(game.Find(kPopup), nullptr);
    ASSERT_TRUE(game.Tap(kPopup + "/DeleteBtn"));
    game.Step(1);
    EXPECT_EQ(game.Find(kPopup), nullptr);
    EXPECT_EQ(game.Prefs().GetInt(keys::kCurIcon), 0);
    EXPECT_EQ(game.Find(kPage + "/DeckRow1"), nullptr);
    EXPECT_EQ(game.Label(kPage + "/Message"), "No decks of your own yet.");
    EXPECT_TRUE(PlayerDecks::Instance()->Store().List().empty());
}

}  // namespace
}  // namespace om
