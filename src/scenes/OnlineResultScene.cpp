// The ranking of an online game.
#include "online/OnlineResult.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

// Lays out the ranking of a finished online game: a title, a headline, a card with a table, and a
// button back to the menu. One array of columns gives both the captions and the cells of the rows
// their place and width, so they stay in line. The rows are built hidden and without text, and the
// OnlineResult component receives their images and labels in four lists that share one index. The
// component has to exist before the labels, because they are stored in it as they are made.
void BuildOnlineResultScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    auto* result = engine.CreateObject("OnlineResult")->AddComponent<OnlineResult>();
    ui::Label(canvas, "Title",
              {.position = {0, 830},
               .size = {1000, 130},
               .text = Tr("Online result"),
               .fontSize = 84,
               .color = style::kWhite,
               .bold = true,
               .shadow = true});
    result->headline = ui::Label(canvas, "Headline",
                                 {.position = {0, 670},
                                  .size = {1040, 150},
                                  .fontSize = 80,
                                  .color = Color::Rgba8(255, 214, 64),
                                  .bold = true,
                                  .outline = true});
    GameObject* card =
        layout::Card(canvas, "RankingCard", {.position = {0, -30}, .size = {960, 1060}});
    // The positions are centres measured from the middle of the parent. The cells reuse them
    // inside their row, which lines up with the captions as long as the rows sit centred in the
    // card.
    struct Column {
        const char* text;
        float x;
        float width;
        Text::Align align;
    };
    // TrKey leaves the plain key in the array, and Tr turns it into the shown language below. The
    // columns span -445 to -295, -280 to 200 and 240 to 420, inside a row that reaches from -450
    // to 450.
    const Column columns[] = {{TrKey("Place"), -370, 150, Text::Align::Center},
                              {TrKey("Player"), -40, 480, Text::Align::Left},
                              {TrKey("Cards"), 330, 180, Text::Align::Right}};
    for (const Column& c : columns) {
        // The object's name comes from the untranslated key, so it is PlaceCaption in any
        // language.
        ui::Label(card, std::string(c.text) + "Caption",
                  {.position = {c.x, 455},
                   .size = {c.width, 70},
                   .text = Tr(c.text),
                   .fontSize = 42,
                   .color = style::kInk,
                   .align = c.align});
    }
    // Rows are 100 high at a pitch of 112, which leaves 12 units between neighbours.
    layout::Column(OnlineResult::kRows, {.centreY = -50, .pitch = 112}, [&](int i, glm::vec2 at) {
        GameObject* row = ui::Panel(card, "Rank" + std::to_string(i),
                                    {.position = at,
                                     .size = {900, 100},
                                     .shape = Image::Shape::RoundRect,
                                     .radius = 36,
                                     .raycastTarget = false});
        // The row's Image is kept so that its look can still be changed. No colour is named here,
        // so until then it has the panel's default.
        result->rows.push_back(row->GetComponent<Image>());
        result->rowRanks.push_back(ui::Label(row, "Place",
                                             {.position = {columns[0].x, 0},
                                              .size = {columns[0].width, 100},
                                              .fontSize = 50,
                                              .color = style::kViolet,
                                              .bold = true}));
        result->rowNames.push_back(ui::Label(row, "Name",
                                             {.position = {columns[1].x, 0},
                                              .size = {columns[1].width, 100},
                                              .fontSize = 46,
                                              .color = style::kInk,
                                              .align = Text::Align::Left,
                                              .bold = true}));
        result->rowCards.push_back(ui::Label(row, "Cards",
                                             {.position = {columns[2].x, 0},
                                              .size = {columns[2].width, 100},
                                              .fontSize = 56,
                                              .color = style::kInk,
                                              .align = Text::Align::Right,
                                              .bold = true}));
        // A place without a player stays out of sight, since a row shows up only once it is
        // switched on.
        row->SetActive(false);
    });
    ui::MakeButton(canvas, "MenuBtn",
                   {.position = {0, -790},
                    .size = {520, 150},
                    .label = Tr("Menu"),
                    .fontSize = 64,
                    .color = style::kWhite,
                    .textColor = style::kViolet})
        ->AddListener([result] { result->MenuBtn(); });
}

}  // namespace om
