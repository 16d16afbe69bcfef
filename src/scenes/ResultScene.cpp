// The result screen: headline, the two piles or the combo count, the level's records and
// the three ways on.
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/UiFactory.h"
#include "records/GameResult.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

namespace {
// One "caption .... value" row of a record panel; returns the value label.
Text* Row(GameObject* panel, float y, const std::string& caption) {
    ui::Label(panel, "Caption", {-110, y}, {600, 80}, caption, 50, style::kInk, Text::Align::Left);
    return ui::Label(panel, "Value", {250, y}, {340, 80}, "0", 54, style::kViolet,
                     Text::Align::Right, true);
}

GameObject* Card(GameObject* parent, const std::string& name, float y, float h) {
    return ui::Panel(parent, name, {0, y}, {940, h}, style::kPanel, Image::Shape::RoundRect, 44);
}
}  // namespace

void BuildResultScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    auto* result = engine.CreateObject("GameResult")->AddComponent<GameResult>();

    result->resultText = ui::Label(canvas, "ResultText", {0, 700}, {1000, 220}, "", 170,
                                   style::kWhite, Text::Align::Center, true);
    result->resultText->richText = true;
    result->resultText->shadow = true;

    GameObject* vs = Card(canvas, "VsResult", 330, 330);
    result->vsResult = vs;
    result->P1Text = ui::Label(vs, "P1Text", {-240, 70}, {400, 80}, "Player", 52, style::kInk,
                               Text::Align::Center, true);
    result->P2Text = ui::Label(vs, "P2Text", {240, 70}, {400, 80}, "COM", 52, style::kInk,
                               Text::Align::Center, true);
    result->p1CardCntTxt = ui::Label(vs, "P1CardCnt", {-240, -50}, {400, 110}, "", 84,
                                     style::kViolet, Text::Align::Center, true);
    result->p2CardCntTxt = ui::Label(vs, "P2CardCnt", {240, -50}, {400, 110}, "", 84, style::kPink,
                                     Text::Align::Center, true);
    ui::Label(vs, "Vs", {0, -10}, {120, 90}, "VS", 60, Color::Rgba8(160, 150, 190),
              Text::Align::Center, true);

    GameObject* cur = Card(canvas, "CurComboResult", 330, 330);
    result->curComboResult = cur;
    ui::Label(cur, "Caption", {0, 90}, {800, 70}, "Cards taken", 48, style::kInk);
    result->curComboText = ui::Label(cur, "CurComboText", {0, -40}, {880, 150}, "", 110,
                                     style::kPink, Text::Align::Center, true);
    result->curComboText->richText = true;

    GameObject* classic = Card(canvas, "ClassicResult", -200, 520);
    result->classicResult = classic;
    ui::Label(classic, "Title", {0, 190}, {860, 80}, "Classic records", 52, style::kViolet,
              Text::Align::Center, true);
    result->classicWin = Row(classic, 85, "Wins");
    result->classicLose = Row(classic, -5, "Losses");
    result->classicPlayTime = Row(classic, -95, "This game (s)");
    result->classicBestTime = Row(classic, -185, "Best time (s)");

    GameObject* combo = Card(canvas, "ComboResult", -200, 520);
    result->comboResult = combo;
    ui::Label(combo, "Title", {0, 190}, {860, 80}, "Combo records", 52, style::kPink,
              Text::Align::Center, true);
    result->comboMaxCombo = Row(combo, 70, "Best combo");
    result->comboPlayTime = Row(combo, -40, "This game (s)");
    result->comboBestTime = Row(combo, -150, "Longest game (s)");

    result->restartBtn = ui::MakeButton(canvas, "RestartBtn", {0, -600}, {760, 170}, "Play again",
                                        68, style::kOrange);
    result->menuBtn =
        ui::MakeButton(canvas, "MenuBtn", {-200, -800}, {360, 140}, "Menu", 56, style::kViolet);
    result->shopBtn =
        ui::MakeButton(canvas, "ShopBtn", {200, -800}, {360, 140}, "Themes", 56, style::kTeal);
}

}  // namespace om
