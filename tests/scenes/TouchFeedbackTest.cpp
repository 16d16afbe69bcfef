// What a player sees of every touch, through the real scenes: the lock of a wrong touch on
// the player's own card, the matched icon ringed on every take, and the Combo bar's colours
// as time runs low.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameFlow.h"
#include "core/MultiMode.h"
#include "platform/ui/Button.h"
#include "stage/ComboStageController.h"
#include "stage/LockMark.h"
#include "stage/TakeMark.h"

namespace om {
namespace {

using namespace flow;

std::unique_ptr<TestGame> GameOf(const DataDir& data, const std::string& mode,
                                 const std::string& scene, uint64_t seed = 3) {
    auto game = std::make_unique<TestGame>(data.Path(), seed);
    ToMenu(*game);
    StartGame(*game, mode, "EasyLevelBtn", scene);
    game->StepSeconds(0.5);  // the opening cards have landed
    return game;
}

glm::vec2 At(const GameObject* o) {
    return glm::vec2(o->WorldPosition());
}

// The lock is on the screen in exactly the frames in which the player is locked out: from
// the frame of the wrong touch to the frame that frees them, not one frame more or less.
TEST(TouchFeedback, TheLockIsShownOnThePlayersCardForExactlyTheLockTime) {
    struct Case {
        const char* name;
        const char* mode;
        const char* scene;
        // After the wrong touch of player one, and this many seconds, player two takes a
        // card (Multi only; negative: no take), which frees everyone when its own lock ends.
        double otherTakesAfter;
        int framesShown;  // 60 frames a second
    };
    const Case cases[] = {
        {"ClassicPenalty", "ClassicModeBtn", "ClassicMode", -1, 60},
        {"ComboPenalty", "ComboModeBtn", "ComboMode", -1, 60},
        {"MultiPenalty", "MultiModeBtn", "MultiMode", -1, 60},
        // Freed 0.8 s after the touch, when the card-move lock of the take ends.
        {"MultiFreedByATake", "MultiModeBtn", "MultiMode", 0.3, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedBefore data;
        auto game = GameOf(data, c.mode, c.scene);
        StageController* stage = Stage(*game);
        LockMark* mark = stage->LockMarkOf(1);
        ASSERT_NE(mark, nullptr);
        EXPECT_FALSE(mark->IsShown());
        ASSERT_FALSE(game->Find("LockMark1/Dim"));
        GameObject* wrong = IconOf(stage->GetBoard()->PlayerCardObj(), *stage->GetBoard(), false);
        ASSERT_NE(wrong, nullptr);

        game->TapWorld(At(wrong));  // the press frame and the release frame
        int shown = 2;
        ASSERT_TRUE(mark->IsShown());
        ASSERT_TRUE(stage->player1TouchDelay);
        EXPECT_NE(game->Find("LockMark1/Dim"), nullptr);
        int lastLit = mark->DotsLit();
        EXPECT_GT(lastLit, LockMark::kDots - 3);
        bool bTaken = false;
        for (int frame = 0; frame < 120 && mark->IsShown(); ++frame) {
            if (c.otherTakesAfter >= 0 && !bTaken && shown >= c.otherTakesAfter * 60) {
                auto* multi = dynamic_cast<MultiMode*>(stage->GetBoard());
                ASSERT_NE(multi, nullptr);
                GameObject* match = IconOf(multi->EnemyCardObj(), *multi, true);
                ASSERT_NE(match, nullptr);
                game->Touches({At(match)});
                shown += 2;
                bTaken = true;
                continue;
            }
            game->Step(1);
            // Never one without the other, in any frame.
            ASSERT_EQ(mark->IsShown(), stage->player1TouchDelay) << "frame " << shown;
            if (mark->IsShown()) {
                ++shown;
                // The ring only drains, and holds a dot until the lock's very end.
                EXPECT_LE(mark->DotsLit(), lastLit);
                EXPECT_GE(mark->DotsLit(), 1);
                lastLit = mark->DotsLit();
            }
        }
        EXPECT_EQ(shown, c.framesShown);
        EXPECT_FALSE(mark->IsShown());
        EXPECT_EQ(game->Find("LockMark1/Dim"), nullptr);
        EXPECT_EQ(game->Find("LockMark1/Dot"), nullptr);
    }
}

TEST(TouchFeedback, HalfWayThroughTheLockHalfTheRingIsDark) {
    PlayedBefore data;
    auto game = GameOf(data, "ClassicModeBtn", "ClassicMode");
    StageController* stage = Stage(*game);
    GameObject* wrong = IconOf(stage->GetBoard()->PlayerCardObj(), *stage->GetBoard(), false);
    game->TapWorld(At(wrong));
    game->Step(28);  // 30 frames since the touch
    LockMark* mark = stage->LockMarkOf(1);
    EXPECT_NEAR(mark->Left(), 0.5f, 0.02f);
    EXPECT_EQ(mark->DotsLit(), LockMark::kDots / 2 + 1);
    // The lit dots are the last ones of the round: the dark part starts at the top.
    ASSERT_EQ(mark->dots.size(), static_cast<size_t>(LockMark::kDots));
    EXPECT_FALSE(mark->dots.front()->ActiveSelf());
    EXPECT_TRUE(mark->dots.back()->ActiveSelf());
}

struct TakeMarkSeen {
    int number;
    GameObject* card;  // the card back it lies on
};

std::vector<TakeMarkSeen> TakeMarks(TestGame& game) {
    std::vector<TakeMarkSeen> out;
    game.engine().ForEachObject([&](GameObject& o) {
        if (auto* m = o.GetComponent<TakeMark>(); m && o.ActiveInHierarchy() && !o.IsDestroyed())
            out.push_back({m->imageNumber, o.Parent()});
    });
    return out;
}

int NumberOf(const GameObject* icon) {
    return icon->GetComponent<CardImage>()->ImageNumber();
}

// The icons of a card back, by number.
std::set<int> Numbers(const GameObject* cardBack) {
    std::set<int> out;
    for (const auto& child : cardBack->Children()) {
        if (const auto* view = child->GetComponent<CardImage>())
            out.insert(view->ImageNumber());
    }
    return out;
}

// Every take rings the icon it was won with, on the card that flies and on the card it
// lands on, the computer's included; the rings go by themselves and hold nothing up.
TEST(TouchFeedback, EveryTakeRingsTheMatchedIconOnBothCards) {
    struct Case {
        const char* name;
        const char* mode;
        const char* scene;
        int taker;  // 1 player one, 2 the computer or player two
    };
    const Case cases[] = {{"Player", "ClassicModeBtn", "ClassicMode", 1},
                          {"Computer", "ClassicModeBtn", "ClassicMode", 2},
                          {"Combo", "ComboModeBtn", "ComboMode", 1},
                          {"PlayerTwo", "MultiModeBtn", "MultiMode", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayedBefore data;
        auto game = GameOf(data, c.mode, c.scene);
        StageController* stage = Stage(*game);
        Board* board = stage->GetBoard();
        auto pile = [&] { return c.taker == 1 ? board->PlayerCardObj() : board->EnemyCardObj(); };
        GameObject* match = IconOf(pile(), *board, true);
        ASSERT_NE(match, nullptr);
        const int number = NumberOf(match);
        GameObject* before = match->Parent();
        const int dealt = board->CurGameCardCnt();
        if (std::string(c.mode) == "ClassicModeBtn" && c.taker == 2) {
            ASSERT_TRUE(game->RunUntil([&] { return board->CurGameCardCnt() > dealt; }, 6.0));
        } else if (c.taker == 1) {
            game->TapWorld(At(match));
        } else {
            game->Touches({At(match)});
        }
        ASSERT_EQ(board->CurGameCardCnt(), dealt + 1);
        GameObject* flying = pile().front()->Parent();
        ASSERT_NE(flying, before);
        const std::vector<TakeMarkSeen> marks = TakeMarks(*game);
        ASSERT_EQ(marks.size(), 2u);
        std::set<GameObject*> cards;
        for (const TakeMarkSeen& m : marks) {
            EXPECT_EQ(m.number, number);
            cards.insert(m.card);
            EXPECT_TRUE(Numbers(m.card).count(number)) << "the ringed icon is on its card";
        }
        EXPECT_EQ(cards, (std::set<GameObject*>{before, flying}));
        // The take is whole at once: the centre already shows the next card.
        EXPECT_NE(Numbers(board->DummyCardBackObj()), Numbers(flying));
        game->StepSeconds(TakeMark::kSeconds + 0.05);
        EXPECT_TRUE(TakeMarks(*game).empty());
    }
}

// The bar and its label keep their colours down to 2 s, change below 2 s and again below
// 1 s, in the frame the countdown crosses each.
TEST(TouchFeedback, TheComboBarChangesColourAsTimeRunsLow) {
    using Urgency = ComboStageController::Urgency;
    const struct {
        float left;
        Urgency urgency;
    } thresholds[] = {{6.0f, Urgency::Calm},        {2.0f, Urgency::Calm},
                      {1.99f, Urgency::Low},        {1.0f, Urgency::Low},
                      {0.99f, Urgency::LastSecond}, {0.0f, Urgency::LastSecond}};
    for (const auto& t : thresholds)
        EXPECT_EQ(ComboStageController::UrgencyOf(t.left), t.urgency) << t.left;
    // Three looks, each told apart by more than its hue alone: the label says the time.
    EXPECT_NE(ComboStageController::BarColor(Urgency::Calm).g,
              ComboStageController::BarColor(Urgency::Low).g);
    EXPECT_NE(ComboStageController::BarColor(Urgency::Low).g,
              ComboStageController::BarColor(Urgency::LastSecond).g);

    PlayedBefore data;
    auto game = GameOf(data, "ComboModeBtn", "ComboMode");
    auto* stage = dynamic_cast<ComboStageController*>(Stage(*game));
    ASSERT_NE(stage, nullptr);
    Slider* bar = stage->countTimeBar.Get();
    Text* label = stage->countTimeText.Get();
    std::set<int> seen;
    while (stage->CountTime() >= 0) {
        const Urgency u = ComboStageController::UrgencyOf(stage->CountTime());
        const Color bc = ComboStageController::BarColor(u);
        const Color lc = ComboStageController::LabelColor(u);
        ASSERT_EQ(bar->fill.g, bc.g) << stage->CountTime();
        ASSERT_EQ(bar->fill.b, bc.b) << stage->CountTime();
        ASSERT_EQ(label->color.g, lc.g) << stage->CountTime();
        ASSERT_EQ(label->color.b, lc.b) << stage->CountTime();
        seen.insert(static_cast<int>(u));
        game->Step(1);
    }
    EXPECT_EQ(seen.size(), 3u);
    // A take fills the countdown and brings the calm look back.
    PlayedBefore again;
    game.reset();  // one game at a time
    game = GameOf(again, "ComboModeBtn", "ComboMode");
    stage = dynamic_cast<ComboStageController*>(Stage(*game));
    ASSERT_TRUE(game->RunUntil([&] { return stage->CountTime() < 0.9f; }, 6.0));
    EXPECT_EQ(stage->countTimeBar->fill.g, ComboStageController::BarColor(Urgency::LastSecond).g);
    TakeWithPlayer(*game);
    EXPECT_EQ(stage->countTimeBar->fill.g, ComboStageController::BarColor(Urgency::Calm).g);
    EXPECT_EQ(stage->countTimeText->color.b, ComboStageController::LabelColor(Urgency::Calm).b);
}

}  // namespace
}  // namespace om
