// The result screen: headline, the two piles or the combo count, the level's records and
// the three ways on.
#include <algorithm>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiFactory.h"
#include "records/GameResult.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

namespace {
// Builds the result screen that the game modes share and stores its parts in one GameResult
// component. Cards for different modes are laid on the same spots: the two piles, the places and
// the combo count in the upper one, the classic and combo records in the lower. The component
// therefore has to choose which of them to show. Texts that depend on the game are left for it to
// fill. The record cards come from a common helper that returns the card with its value labels,
// and marks for beaten records are then placed beside those labels.
struct RecordCard {
    GameObject* card = nullptr;
    // One label for each caption, in the order the captions were passed. The scene builder picks
    // them by number, so reordering the captions means changing those numbers too.
    std::vector<Text*> values;
};

// The left part of a row that "New best!" may share: the caption ends before the mark.
constexpr float kMarkedCaptionX = -200;
// A caption centred at -200 and 420 wide ends at x = 10. The mark is centred at 125 and 210 wide,
// so it starts at 20 and leaves a gap of 10. These two values and those in NewBestMark have to
// change together.
constexpr float kMarkedCaptionWidth = 420;

// A records card: its title, then one row per record; the rows in marked keep room for the
// mark of a record beaten (NewBestMark).
RecordCard RecordsCard(GameObject* canvas, const std::string& name, const std::string& title,
                       Color color, const layout::ColumnOptions& rows,
                       const std::vector<std::string>& captions, const std::vector<int>& marked) {
    RecordCard r;
    r.card = layout::Card(canvas, name, {.position = {0, -200}, .size = {940, 520}});
    ui::Label(r.card, "Title",
              {.position = {0, 190},
               .size = {860, 80},
               .text = title,
               .fontSize = 52,
               .color = color,
               .bold = true});
    layout::Column(static_cast<int>(captions.size()), rows, [&](int i, glm::vec2 at) {
        // Caption position and width keep the defaults of RowOptions unless the row is marked, so
        // plain rows have the full space for their caption.
        layout::RowOptions row{.y = at.y, .caption = captions[i]};
        // The list holds row numbers counted from 0. A number beyond the last caption matches no
        // row and has no effect.
        if (std::find(marked.begin(), marked.end(), i) != marked.end()) {
            row.captionX = kMarkedCaptionX;
            row.captionWidth = kMarkedCaptionWidth;
        }
        r.values.push_back(layout::Row(r.card, row));
    });
    return r;
}

// The mark beside a record the game just beat, on the row of that value.
GameObject* NewBestMark(GameObject* card, const Text* value) {
    // The height is read from the value's own position, so the value has to be in place already
    // and its position measured from this same card. The mark then follows if the row spacing
    // changes.
    GameObject* mark = ui::Panel(card, "NewBest",
                                 {.position = {125, value->gameObject->localPosition.y},
                                  .size = {210, 60},
                                  .color = Color::Rgba8(255, 184, 28),
                                  .shape = Image::Shape::RoundRect,
                                  .radius = 32,
                                  .raycastTarget = false});
    // The text box is slightly smaller than the mark, and the type shrinks when a translation is
    // too long for it.
    ui::Label(mark, "Text",
              {.size = {204, 56},
               .text = Tr("New best!"),
               .fontSize = 34,
               .color = style::kInk,
               .bold = true,
               .bShrinkToFit = true});
    return mark;
}

// Three or four players by their places, in the place of the two piles.
void RankCard(GameObject* canvas, GameResult* result) {
    // Same place and size as the card of the two piles, which it replaces, so both must not show
    // at once.
    GameObject* card =
        layout::Card(canvas, "RankResult", {.position = {0, 330}, .size = {940, 330}});
    result->rankResult = card;
    // Four rows are built even for three players. The spacing fits the card: four rows 70 high at
    // a pitch of 74 take 292 of its 330 units.
    layout::Column(4, {.centreY = 0, .pitch = 74}, [&](int, glm::vec2 at) {
        auto label = [&](const char* name, float x, float width, Text::Align align, Color color) {
            return ui::Label(card, name,
                             {.position = {x, at.y},
                              .size = {width, 70},
                              .fontSize = 50,
                              .color = color,
                              .align = align,
                              .bold = true,
                              .bShrinkToFit = true});
        };
        // The three lists grow together, so one index gives the place, name and cards of one
        // player. There is no object for a whole row, so an unused fourth row has to be emptied or
        // hidden label by label.
        result->rankPlaces.push_back(label("Place", -330, 180, Text::Align::Left, style::kViolet));
        result->rankNames.push_back(label("Name", -40, 360, Text::Align::Left, style::kInk));
        result->rankCards.push_back(label("Cards", 260, 320, Text::Align::Right, style::kPink));
    });
}
}  // namespace

// GameResult is created before the visible parts, since they are stored in its fields while they
// are built. Nothing here is hidden and no result is read, so the choice of cards, texts and marks
// is left to that component.
void BuildResultScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    auto* result = engine.CreateObject("GameResult")->AddComponent<GameResult>();

    // The headline on a banner whose colour tells a win from a loss; what was played below.
    GameObject* banner = ui::Panel(canvas, "ResultBanner",
                                   {.position = {0, 725},
                                    .size = {960, 230},
                                    .color = style::kViolet,
                                    .shape = Image::Shape::RoundRect,
                                    .radius = 60,
                                    .raycastTarget = false});
    // The Image is kept because the banner's colour depends on the outcome. Violet is just the
    // colour it starts with.
    result->resultBanner = banner->GetComponent<Image>();
    result->resultText = ui::Label(banner, "ResultText",
                                   {.size = {940, 220},
                                    .fontSize = 130,
                                    .color = style::kWhite,
                                    .bold = true,
                                    .shadow = true,
                                    .richText = true,
                                    .outline = true});
    result->playedText = ui::Label(canvas, "PlayedText",
                                   {.position = {0, 555},
                                    .size = {940, 80},
                                    .fontSize = 56,
                                    .color = style::kWhite,
                                    .bold = true,
                                    .shadow = true});

    GameObject* vs = layout::Card(canvas, "VsResult", {.position = {0, 330}, .size = {940, 330}});
    result->vsResult = vs;
    // Makes one label of the card, with x as the centre of a box 360 wide. At -270 and 270 the
    // boxes cover -450 to -90 and 90 to 450, and VS takes -80 to 80 between them, so none of them
    // meet.
    auto side = [vs](const std::string& name, float x, const std::string& text, float y,
                     float height, float fontSize, Color color) {
        return ui::Label(vs, name,
                         {.position = {x, y},
                          .size = {360, height},
                          .text = text,
                          .fontSize = fontSize,
                          .color = color,
                          .bold = true,
                          .bShrinkToFit = true});
    };
    // The sides keep clear of the middle fifth, where "VS" stands alone.
    result->P1Text = side("P1Text", -270, Tr("Player"), 70, 80, 52, style::kInk);
    result->P2Text = side("P2Text", 270, Tr("COM"), 70, 80, 52, style::kInk);
    result->p1CardCntTxt = side("P1CardCnt", -270, "", -50, 110, 72, style::kViolet);
    result->p2CardCntTxt = side("P2CardCnt", 270, "", -50, 110, 72, style::kPink);
    ui::Label(vs, "Vs",
              {.position = {0, -50},
               .size = {160, 90},
               .text = Tr("VS"),
               .fontSize = 60,
               .color = Color::Rgba8(160, 150, 190),
               .bold = true});
    RankCard(canvas, result);
    // Multi's winner, under the piles or the places.
    result->winnerText = ui::Label(canvas, "WinnerText",
                                   {.position = {0, 80},
                                    .size = {940, 120},
                                    .fontSize = 84,
                                    .color = Color::Rgba8(255, 214, 64),
                                    .bold = true,
                                    .shadow = true,
                                    .outline = true,
                                    .bShrinkToFit = true});

    GameObject* cur =
        layout::Card(canvas, "CurComboResult", {.position = {0, 330}, .size = {940, 330}});
    // Third card on the spot of the piles and the places, for a game that counts cards taken and
    // has no opponent's pile to compare.
    result->curComboResult = cur;
    ui::Label(cur, "Caption",
              {.position = {0, 90},
               .size = {800, 70},
               .text = Tr("Cards taken"),
               .fontSize = 48,
               .color = style::kInk});
    result->curComboText = ui::Label(cur, "CurComboText",
                                     {.position = {0, -40},
                                      .size = {880, 150},
                                      .fontSize = 110,
                                      .color = style::kPink,
                                      .bold = true,
                                      .richText = true});

    // The 3 at the end marks the fourth row, the best time, as the one that shares its line with a
    // mark. The other rows keep the normal caption space.
    RecordCard classic =
        RecordsCard(canvas, "ClassicResult", Tr("Classic records"), style::kViolet,
                    {.centreY = -50, .pitch = 90},
                    {Tr("Wins"), Tr("Losses"), Tr("This game (s)"), Tr("Best time (s)")}, {3});
    result->classicResult = classic.card;
    result->classicWin = classic.values[0];
    result->classicLose = classic.values[1];
    result->classicPlayTime = classic.values[2];
    result->classicBestTime = classic.values[3];
    // The mark goes on values[3], the row marked above. Pointing it at another row would lay it
    // over a caption that was not shortened.
    result->classicNewBest = NewBestMark(classic.card, classic.values[3]);

    // Three rows instead of four allow a wider pitch of 110. Rows 0 and 2 are marked, the best
    // combo and the longest game, while the time of this game is no record and needs no room for a
    // mark.
    RecordCard combo = RecordsCard(
        canvas, "ComboResult", Tr("Combo records"), style::kPink, {.centreY = -40, .pitch = 110},
        {Tr("Best combo"), Tr("This game (s)"), Tr("Longest game (s)")}, {0, 2});
    result->comboResult = combo.card;
    result->comboMaxCombo = combo.values[0];
    result->comboPlayTime = combo.values[1];
    result->comboBestTime = combo.values[2];
    // Combo has two marks stored apart, because a game can beat the best combo, the longest time,
    // both or neither.
    result->comboNewBestCombo = NewBestMark(combo.card, combo.values[0]);
    result->comboNewBestTime = NewBestMark(combo.card, combo.values[2]);
    // Under the records, for a game at another speed than x1.
    result->speedNote = ui::Label(canvas, "SpeedNote",
                                  {.position = {0, -500},
                                   .size = {940, 60},
                                   .fontSize = 40,
                                   .color = style::kWhite,
                                   .shadow = true,
                                   .bShrinkToFit = true});

    // The three buttons get no listener here, unlike those of the online screens. They are stored
    // in GameResult, which has to attach what they do.
    result->restartBtn = ui::MakeButton(canvas, "RestartBtn",
                                        {.position = {0, -600},
                                         .size = {760, 170},
                                         .label = Tr("Play again"),
                                         .fontSize = 68,
                                         .color = style::kOrange});
    // This button covers -380 to -20 and the one beside it 20 to 380, so the pair lines up with
    // the edges of the 760 wide button above and keeps 40 units between them.
    result->menuBtn = ui::MakeButton(canvas, "MenuBtn",
                                     {.position = {-200, -800},
                                      .size = {360, 140},
                                      .label = Tr("Menu"),
                                      .fontSize = 56,
                                      .color = style::kViolet});
    result->shopBtn = ui::MakeButton(canvas, "ShopBtn",
                                     {.position = {200, -800},
                                      .size = {360, 140},
                                      .label = Tr("Themes"),
                                      .fontSize = 56,
                                      .color = style::kTeal});
}

}  // namespace om
