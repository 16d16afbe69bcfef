// Every label of every screen fits the box its layout gives it, at the reference canvas
// scale: a text that wraps onto more lines than its box holds, or a word wider than its box,
// runs over whatever lies next to it.
#include <gtest/gtest.h>

#include <string>

#include "GameFlow.h"
#include "platform/backend/sdl/TextMeasure.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace om {
namespace {

using namespace flow;

// What a screen may hold beyond its box: the line skip of one line is a little taller than
// the letters, so a one-line label in a box of its own font size still reads whole.
bool Fits(glm::vec2 text, glm::vec2 box, float fontSize) {
    return text.x <= box.x + 1 && text.y <= box.y + 0.25f * fontSize;
}

// Walks every label of the scene, shown or not (closed popups and panels waiting off the
// screen included), and lays each out as the renderer would.
void ExpectLabelsFit(TestGame& game, TextMeasure& measure, const std::string& where) {
    int labels = 0;
    game.engine().ForEachObject([&](GameObject& o) {
        const Text* label = o.GetComponent<Text>();
        const RectTransform* rect = o.GetComponent<RectTransform>();
        if (!label || !rect || label->text.empty())
            return;
        ++labels;
        glm::vec2 size = measure.Measure(*label, rect->size.x);
        EXPECT_TRUE(Fits(size, rect->size, label->fontSize))
            << where << ": " << o.name << " \"" << label->PlainText() << "\" needs " << size.x
            << " x " << size.y << " but has " << rect->size.x << " x " << rect->size.y;
    });
    EXPECT_GT(labels, 0) << where;
}

TEST(LabelFit, EveryLabelOfEveryScreenFitsItsBox) {
    TestGame game;
    TextMeasure measure(game.engine().GetAssets());
    game.Step(2);
    for (const std::string scene :
         {"Title", "Menu", "ClassicMode", "ComboMode", "MultiMode", "Result", "Shop"}) {
        game.engine().LoadSceneNow(scene);
        game.Step(1);
        ExpectLabelsFit(game, measure, scene);
    }
}

// Labels that are only written once something has happened: the records once the popup
// opens, the result screen once a game has ended.
TEST(LabelFit, FilledInLabelsFitTheirBoxesToo) {
    DataDir data;
    data.SetString("Tutorial", "TRUE");
    // Long records, as a player of many games has them.
    data.SetInt("Classic_Hard_Win", 123456);
    data.SetInt("Classic_Hard_Lose", 98765);
    data.SetFloat("Classic_Hard_TotalPlayTime", 3599999.0f);
    data.SetFloat("Combo_Hard_TotalPlayTime", 3599999.0f);
    data.SetInt("Combo_Hard_MaxCombo", 9999);
    TestGame game(data.Path());
    TextMeasure measure(game.engine().GetAssets());
    ToMenu(game);
    for (const char* popup : {"Record", "Setting"}) {
        ASSERT_TRUE(game.Tap(std::string(popup) + "Btn"));
        game.StepSeconds(0.5);
        ExpectLabelsFit(game, measure, std::string("Menu with its ") + popup + " popup filled");
        ASSERT_TRUE(game.Tap("Canvas/" + std::string(popup) + "Popup/Box/CloseBtn"));
        game.StepSeconds(0.5);
    }
    const Finished games[] = {
        {GameMode::CLASSIC, GameLevel::HARD, 56, 1, 56, 3599.9f},
        {GameMode::CLASSIC, GameLevel::HARD, 1, 56, 1, 3599.9f},
        {GameMode::COMBO, GameLevel::NORMAL, 0, 0, 9999, 35999.9f},
        {GameMode::MULTI, GameLevel::HARD, 28, 27, 0, 600},
    };
    for (const Finished& f : games) {
        ShowResult(game, f);
        ExpectLabelsFit(game, measure,
                        "Result of mode " + std::to_string(static_cast<int>(f.mode)) + ", " +
                            std::to_string(f.p1) + " to " + std::to_string(f.p2));
    }
}

}  // namespace
}  // namespace om
