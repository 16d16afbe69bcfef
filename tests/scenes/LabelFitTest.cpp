// Every label of every screen fits the box its layout gives it, in every language, at the
// reference canvas scale and at a 360 x 640 phone's (a third of a pixel a canvas unit, where
// hinting rounds each letter to whole pixels): a text that wraps onto more lines than its
// box holds, or a word wider than its box, runs over whatever lies next to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlow.h"
#include "platform/backend/sdl/TextMeasure.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Language.h"
#include "platform/text/Tr.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "themes/ShopPopup.h"

namespace om {
namespace {

using namespace flow;

// The pixels a canvas unit has on the screens a layout must fit: the reference canvas and the
// smallest phone the game is made for.
struct Scale {
    float pixelsPerUnit;
    const char* name;
};
constexpr Scale kScales[] = {{1.0f, "1080 x 1920"}, {360.0f / 1080.0f, "360 x 640"}};

// What a screen may hold beyond its box: the line skip of one line is a little taller than
// the letters, so a one-line label in a box of its own font size still reads whole.
bool Fits(glm::vec2 text, glm::vec2 box, float fontSize) {
    return text.x <= box.x + 1 && text.y <= box.y + 0.25f * fontSize;
}

// The label laid out as the renderer would, with text in place of its own.
void ExpectTextFits(TextMeasure& measure, const GameObject& o, const std::string& text,
                    const std::string& where) {
    const Text* label = o.GetComponent<Text>();
    const RectTransform* rect = o.GetComponent<RectTransform>();
    ASSERT_TRUE(label && rect) << where << ": " << o.name << " is no label";
    Text copy = *label;
    copy.text = text;
    for (const Scale& scale : kScales) {
        const glm::vec2 size = measure.Measure(copy, rect->size, scale.pixelsPerUnit);
        EXPECT_TRUE(Fits(size, rect->size, label->fontSize))
            << where << " at " << scale.name << ": " << o.name << " \"" << copy.PlainText()
            << "\" needs " << size.x << " x " << size.y << " but has " << rect->size.x << " x "
            << rect->size.y;
    }
}

// Walks every label of the scene, shown or not (closed popups and panels waiting off the
// screen included).
void ExpectLabelsFit(TestGame& game, TextMeasure& measure, const std::string& where) {
    int labels = 0;
    game.engine().ForEachObject([&](GameObject& o) {
        const Text* label = o.GetComponent<Text>();
        if (!label || !o.GetComponent<RectTransform>() || label->text.empty())
            return;
        ++labels;
        ExpectTextFits(measure, o, label->text, where);
    });
    EXPECT_GT(labels, 0) << where;
}

// The object of that name, shown or not.
const GameObject* Named(TestGame& game, const std::string& name) {
    const GameObject* found = nullptr;
    game.engine().ForEachObject([&](GameObject& o) {
        if (!found && o.name == name)
            found = &o;
    });
    return found;
}

// A data folder of a player who chose the language.
class InLanguage : public DataDir {
  public:
    explicit InLanguage(const std::string& code) {
        SetString("Tutorial", "TRUE");
        SetString(Language::kPrefKey, code);
    }
};

std::vector<std::string> Codes() {
    std::vector<std::string> codes;
    for (const LanguageInfo& info : Language::Available())
        codes.push_back(info.code);
    return codes;
}

class LabelFit : public ::testing::TestWithParam<std::string> {};

TEST_P(LabelFit, EveryLabelOfEveryScreenFitsItsBox) {
    InLanguage data(GetParam());
    TestGame game(data.Path());
    ASSERT_EQ(game.engine().Lang().Code(), GetParam());
    TextMeasure measure(game.engine().GetAssets());
    game.Step(2);
    for (const std::string scene : {"Title", "Menu", "ClassicMode", "ComboMode", "MultiMode",
                                    "Result", "Shop", "Online", "OnlineMode", "OnlineResult"}) {
        game.engine().LoadSceneNow(scene);
        game.Step(1);
        ExpectLabelsFit(game, measure, GetParam() + " " + scene);
    }
}

// Labels that are only written once something has happened: the records once the popup
// opens, the result screen once a game has ended.
TEST_P(LabelFit, FilledInLabelsFitTheirBoxesToo) {
    InLanguage data(GetParam());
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
        ExpectLabelsFit(game, measure, GetParam() + " menu with its " + popup + " popup filled");
        ASSERT_TRUE(game.Tap("Canvas/" + std::string(popup) + "Popup/Box/CloseBtn"));
        game.StepSeconds(0.5);
    }
    ASSERT_TRUE(game.Tap("RankBtn"));
    game.Step(2);
    ExpectLabelsFit(game, measure, GetParam() + " leaderboards");
    const Finished games[] = {
        {GameMode::CLASSIC, GameLevel::HARD, 56, 1, 56, 3599.9f},
        {GameMode::CLASSIC, GameLevel::HARD, 1, 56, 1, 3599.9f},
        {GameMode::COMBO, GameLevel::NORMAL, 0, 0, 9999, 35999.9f},
        {GameMode::MULTI, GameLevel::HARD, 28, 27, 0, 600},
    };
    for (const Finished& f : games) {
        ShowResult(game, f);
        ExpectLabelsFit(game, measure,
                        GetParam() + " result of mode " + std::to_string(static_cast<int>(f.mode)) +
                            ", " + std::to_string(f.p1) + " to " + std::to_string(f.p2));
    }
}

// Texts a screen writes into a label as the player goes: each one in the label it goes to.
TEST_P(LabelFit, TextsWrittenAsThePlayerGoesFitTheirLabels) {
    InLanguage data(GetParam());
    TestGame game(data.Path());
    TextMeasure measure(game.engine().GetAssets());
    const std::string where = GetParam();
    game.Step(1);
    const GameObject* status = Named(game, "Status");
    ASSERT_NE(status, nullptr);
    ExpectTextFits(measure, *status, TrFormat("name : {0}", {"Alexandrina Maria"}) + "\n", where);
    ExpectTextFits(measure, *status, Tr("Login Fail") + "\n", where);

    game.engine().LoadSceneNow("Menu");
    game.Step(1);
    const GameObject* guide = Named(game, "TutorialText");
    ASSERT_NE(guide, nullptr);
    for (const char* text :
         {"Let's Start the Tutorial !!", "Game Mode Explain", "touch to start the game"})
        ExpectTextFits(measure, *guide, Tr(text), where + " menu guide");

    game.engine().LoadSceneNow("ClassicMode");
    game.Step(1);
    const GameObject* tutor = Named(game, "GuideText");
    ASSERT_NE(tutor, nullptr);
    for (const char* text :
         {"Please compare my card with the dummy card and look for the same picture.",
          "Get a card! Look for it again.", "Do it again!",
          "Touching an image that is not the same causes a touch delay.", "Do it by yourself!",
          "Good job! Let's go to the menu screen."})
        ExpectTextFits(measure, *tutor, Tr(text), where + " tutorial");

    game.engine().LoadSceneNow("ComboMode");
    game.Step(1);
    ExpectTextFits(measure, *Named(game, "ComboText"),
                   TrFormat("{0}COMBO", {Numbers().Integer(9999)}), where);
    ExpectTextFits(measure, *Named(game, "CountTimeText"),
                   TrFormat("{0}s", {Numbers().Fixed(6, 1)}), where);

    game.engine().LoadSceneNow("Shop");
    game.Step(1);
    const GameObject* popup = Named(game, "DetailViewPopup");
    ASSERT_NE(popup, nullptr);
    const GameObject* title = popup->FindChild("Box")->FindChild("Title");
    ASSERT_NE(title, nullptr);
    for (int theme = 0; theme < kGameIconCount; ++theme)
        ExpectTextFits(measure, *title, Tr(ShopPopup::ThemeTitle(static_cast<GameIcon>(theme))),
                       where + " theme popup");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, LabelFit, ::testing::ValuesIn(Codes()),
                         [](const ::testing::TestParamInfo<std::string>& param) {
                             return param.param;
                         });

}  // namespace
}  // namespace om
