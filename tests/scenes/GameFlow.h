#pragma once

// Helpers that walk the real scenes the way a player does.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Board.h"
#include "core/CardImage.h"
#include "core/GameManager.h"
#include "platform/input/Collider2D.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Text.h"
#include "stage/StageController.h"
#include "support/TempDir.h"
#include "support/TestGame.h"

namespace om::flow {

// A data folder prepared before the game starts, as an earlier run left it; a fresh one for
// every test, so that runs side by side never share it.
class DataDir {
  public:
    void SetString(const std::string& key, const std::string& value) {
        Store()->SetString(key, value);
    }
    void SetInt(const std::string& key, int value) { Store()->SetInt(key, value); }
    void SetFloat(const std::string& key, float value) { Store()->SetFloat(key, value); }
    std::string Path() const { return dir.Path(); }

  private:
    std::unique_ptr<PrefStore> Store() const {
        std::string error;
        return PrefStore::Open(dir.File("onematch.db"), &error);
    }
    TempDir dir{"onematch-flow"};
};

// The data folder of a player who has finished the tutorial, so that the menu offers every
// button.
class PlayedBefore : public DataDir {
  public:
    PlayedBefore() { SetString("Tutorial", "TRUE"); }
};

// From the title screen to the menu.
inline void ToMenu(TestGame& game) {
    game.StepSeconds(4.1);
    ASSERT_TRUE(game.Tap("Touch"));
    game.StepSeconds(0.1);
    ASSERT_EQ(game.Scene(), "Menu");
}

// From the menu into the theme shop.
inline void ToShop(TestGame& game) {
    ASSERT_TRUE(game.Tap("ShopBtn"));
    game.Step(1);
    ASSERT_EQ(game.Scene(), "Shop");
}

// From the menu into a game of that mode and level.
inline void StartGame(TestGame& game, const std::string& modeButton, const std::string& levelButton,
                      const std::string& scene) {
    ASSERT_TRUE(game.Tap(modeButton));
    game.StepSeconds(0.8);  // the level panel slides in
    ASSERT_TRUE(game.Tap(levelButton));
    game.StepSeconds(0.05);
    ASSERT_EQ(game.Scene(), scene);
}

inline StageController* Stage(TestGame& game) {
    StageController* found = nullptr;
    game.engine().ForEachObject([&](GameObject& o) {
        if (!found)
            found = o.GetComponent<StageController>();
    });
    return found;
}

// The icon of a card that the centre card shows too, or the first one it does not.
inline GameObject* IconOf(const std::vector<GameObject*>& card, const Board& board, bool match) {
    for (GameObject* icon : card) {
        if (board.ImageCheck(icon->GetComponent<CardImage>()->ImageNumber()) == match)
            return icon;
    }
    return nullptr;
}

// Waits until player one may touch and their matching icon lies uncovered (the opening
// cards fly out under the centre card), then touches it.
inline void TakeWithPlayer(TestGame& game) {
    StageController* stage = Stage(game);
    auto match = [&] {
        return IconOf(stage->GetBoard()->PlayerCardObj(), *stage->GetBoard(), true);
    };
    ASSERT_TRUE(game.RunUntil(
        [&] {
            GameObject* icon = match();
            return !stage->player1TouchDelay && icon &&
                   Raycast2D(glm::vec2(icon->WorldPosition()), glm::vec2(0, 0)) == icon;
        },
        3.0));
    GameObject* icon = match();
    ASSERT_NE(icon, nullptr);
    game.TapWorld(glm::vec2(icon->WorldPosition()));
}

inline bool DeckUsedUp(TestGame& game) {
    Board* b = Stage(game)->GetBoard();
    return b->CurGameCardCnt() >= b->GameCardCnt();
}

// Player one takes every card that is left; a failed take ends the loop, so that a broken
// game fails the test instead of running on for ever.
inline int TakeAllCards(TestGame& game) {
    int takes = 0;
    while (!DeckUsedUp(game) && takes < 60 && !::testing::Test::HasFatalFailure()) {
        TakeWithPlayer(game);
        ++takes;
    }
    EXPECT_TRUE(DeckUsedUp(game));
    return takes;
}

// A game that just ended, as the stage leaves it for the result screen.
struct Finished {
    GameMode mode;
    GameLevel level;
    int p1, p2, combo;
    float time;
};

// Hands a finished game to the result screen, as the stage does.
inline void ShowResult(TestGame& game, const Finished& f) {
    GameManager* gm = GameManager::Instance();
    gm->gameMode = f.mode;
    gm->gameLevel = f.level;
    gm->player1CardCnt = f.p1;
    gm->player2CardCnt = f.p2;
    gm->player1Combo = f.combo;
    gm->playTime = f.time;
    gm->isGameOver = true;
    game.engine().LoadSceneNow("Result");
    game.Step(1);
}

// The values of a record panel ("ClassicResult" or "ComboResult"), top to bottom.
inline std::vector<std::string> RecordValues(TestGame& game, const std::string& panel) {
    std::vector<std::string> values;
    if (GameObject* p = game.Find(panel)) {
        for (const auto& child : p->Children()) {
            if (child->name == "Value")
                values.push_back(child->GetComponent<Text>()->text);
        }
    }
    return values;
}

inline int Count(const std::vector<std::string>& lines, const std::string& what) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), what));
}

}  // namespace om::flow
