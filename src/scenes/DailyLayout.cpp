/*
 * The menu's daily challenge is laid out in two calls: the first makes the button, and the second
 * builds the popup and ties that same button to it, so the button has to exist first. The popup's
 * DailyPanel component is handed the labels and buttons made here, and the listeners pass each tap
 * on to it. The labels for the day, the best, the standing and the status are made without words.
 */
#include "scenes/DailyLayout.h"

#include "core/CardIconConfig.h"
#include "frontend/DailyPanel.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "scenes/Layout.h"

namespace om {

namespace {

// One of the day's two games: its name, today's best, this player's standing, and its button.
DailyPanel::Board DailyCard(GameObject* box, const std::string& name, float y,
                            const std::string& title, Color color) {
    // The two cards are placed at y 230 and -130, which is 360 apart; at a height of 330 that
    // leaves a gap of 30 between them.
    GameObject* card = layout::Card(box, name, {.position = {0, y}, .size = {880, 330}});
    // Measured from their middles, the title spans -420 to 140 and the play button 150 to 420, so
    // both fit on one line; a long title shrinks to stay within its width.
    ui::Label(card, "Title",
              {.position = {-140, 100},
               .size = {560, 80},
               .text = title,
               .fontSize = 54,
               .color = color,
               .align = Text::Align::Left,
               .bold = true,
               .bShrinkToFit = true});
    DailyPanel::Board board;
    board.best = ui::Label(card, "Best",
                           {.position = {0, 10},
                            .size = {820, 64},
                            .fontSize = 42,
                            .color = style::kInk,
                            .align = Text::Align::Left,
                            .bShrinkToFit = true});
    board.you = ui::Label(card, "You",
                          {.position = {0, -95},
                           .size = {820, 110},
                           .fontSize = 42,
                           .color = style::kViolet,
                           .align = Text::Align::Left,
                           .bold = true});
    // The card's name goes in front, so the two buttons get names of their own:
    // DailyClassicPlayBtn and DailyComboPlayBtn.
    board.play = ui::MakeButton(card, name + "PlayBtn",
                                {.position = {285, 100},
                                 .size = {270, 126},
                                 .label = Tr("Play"),
                                 .fontSize = 50,
                                 .color = color});
    return board;
}

}  // namespace

// The button comes back without a listener and opens nothing until BuildDailyPopup adds one.
Button* BuildDailyButton(GameObject* canvas) {
    // The button sits right of the logo, clear of the back button that drops in on the left.
    Button* open = ui::MakeButton(canvas, "DailyBtn",
                                  {.position = {430, 770},
                                   .size = {180, 210},
                                   .fontSize = 0,
                                   .color = Color::Rgba8(255, 255, 255, 235)});
    // The icon takes no raycasts, so a tap on it reaches the button beneath.
    ui::Panel(open->gameObject, "Icon",
              {.position = {0, 22},
               .size = {110, 110},
               .sprite = CardIconConfig::AtlasSprite(0, 1),
               .raycastTarget = false});
    ui::Label(open->gameObject, "Text",
              {.position = {0, -70},
               .size = {170, 50},
               .text = Tr("Daily"),
               .fontSize = 36,
               .color = style::kInk,
               .bold = true,
               .bShrinkToFit = true});
    return open;
}

void BuildDailyPopup(GameObject* canvas, Button* open) {
    // Hiding on close is turned off here because the close button is wired below to the panel's
    // own Hide.
    layout::Popup popup = layout::MakePopup(canvas, "DailyPopup",
                                            {.size = {960, 1320},
                                             .title = Tr("Daily challenge"),
                                             .color = style::kSheet,
                                             .bCloseHides = false});
    auto* daily = popup.root->AddComponent<DailyPanel>();
    daily->root = popup.root;
    daily->day =
        ui::Label(popup.box, "Day",
                  {.position = {0, 460}, .size = {860, 60}, .fontSize = 42, .color = style::kInk});
    daily->classic =
        DailyCard(popup.box, "DailyClassic", 230, Tr("Classic NORMAL"), style::kViolet);
    daily->combo = DailyCard(popup.box, "DailyCombo", -130, Tr("Combo NORMAL"), style::kPink);
    daily->status = ui::Label(
        popup.box, "DailyStatus",
        {.position = {0, -365}, .size = {860, 110}, .fontSize = 40, .color = style::kInk});
    // The listeners hold a plain pointer to the component, so it has to live as long as these
    // buttons can be tapped, including the one outside the popup.
    open->AddListener([daily] { daily->Show(); });
    popup.close->AddListener([daily] { daily->Hide(); });
    daily->classic.play->AddListener([daily] { daily->Play(GameMode::CLASSIC); });
    daily->combo.play->AddListener([daily] { daily->Play(GameMode::COMBO); });
}

}  // namespace om
