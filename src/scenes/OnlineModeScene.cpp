// The online table: the other players' chips at the top, the centre card, the player's own
// pile at the bottom, and the panels for leaving and for a lost connection.
#include "core/CardLayout.h"
#include "frontend/ParticleAutoDestroy.h"
#include "online/OnlineStage.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

namespace {

// Builds the table of an online game and hands what it makes to a single OnlineStage component
// through that component's fields. The stage is created first, because later steps store their
// objects in it. World objects such as the background, the card containers and the templates come
// next, then a canvas with the texts, chips, buttons and panels. Labels whose content depends on
// the game get no text here. Button listeners capture the stage pointer, so presses lead back into
// the same component.
GameObject* Container(Engine& engine, const std::string& name, float y) {
    GameObject* c = engine.CreateObject(name);
    c->localPosition = {0, y, 0};
    CardLayout::BuildContainerChildren(c);
    return c;
}

// Each pass adds one entry to chips, chipNames, chipCounts and chipNotes, so one index means the
// same chip in all four lists. The options name no position, so the chips are built on the same
// spot and have to be placed before they are shown.
void Chips(GameObject* canvas, OnlineStage* stage) {
    for (int i = 0; i < OnlineStage::kChips; ++i) {
        GameObject* chip = ui::Panel(canvas, "Chip" + std::to_string(i),
                                     {.size = {250, 150},
                                      .color = Color::Rgba8(0, 0, 0, 90),
                                      .shape = Image::Shape::RoundRect,
                                      .radius = 36,
                                      .raycastTarget = false});
        stage->chips.push_back(chip->GetComponent<Image>());
        stage->chipNames.push_back(ui::Label(chip, "Name",
                                             {.position = {0, 44},
                                              .size = {230, 50},
                                              .fontSize = 38,
                                              .color = style::kWhite,
                                              .bold = true}));
        // The three lines share a chip 150 high, which reaches from -75 to 75. The name box spans
        // 19 to 69, the count -38 to 26 and the note -72 to -32, so a larger size for one runs
        // into its neighbours.
        stage->chipCounts.push_back(ui::Label(chip, "Cards",
                                              {.position = {0, -6},
                                               .size = {230, 64},
                                               .fontSize = 60,
                                               .color = style::kWhite,
                                               .bold = true,
                                               .shadow = true}));
        stage->chipNotes.push_back(ui::Label(chip, "Note",
                                             {.position = {0, -52},
                                              .size = {230, 40},
                                              .fontSize = 32,
                                              .color = Color::Rgba8(255, 236, 170)}));
        // Chips start hidden, so a seat that nobody fills leaves no empty box at the top.
        chip->SetActive(false);
    }
}

GameObject* Shade(GameObject* canvas, const std::string& name) {
    return ui::Panel(canvas, name, {.size = ui::kCanvasSize, .color = style::kShade});
}

// The card is a child of the shade, so switching the one stored object shows or hides the dimming,
// the texts and both buttons together.
void LeavePanel(GameObject* canvas, OnlineStage* stage) {
    GameObject* panel = Shade(canvas, "LeavePanel");
    GameObject* box = layout::Card(panel, "Box", {.size = {860, 700}, .radius = 56});
    ui::Label(box, "Title",
              {.position = {0, 240},
               .size = {780, 170},
               .text = Tr("Leave this game?"),
               .fontSize = 68,
               .color = style::kInk,
               .bold = true});
    ui::Label(box, "Hint",
              {.position = {0, 90},
               .size = {780, 100},
               .text = Tr("The others play on without you."),
               .fontSize = 42,
               .color = style::kInk});
    // In a box from -350 to 350 this button covers -135 to 15 and the one below it -305 to -155,
    // which leaves 20 units between staying and leaving.
    ui::MakeButton(box, "StayBtn",
                   {.position = {0, -60},
                    .size = {600, 150},
                    .label = Tr("Stay"),
                    .fontSize = 60,
                    .color = style::kTeal})
        ->AddListener([stage] { stage->StayBtn(); });
    // Confirming goes to MenuBtn, the same handler the lost-connection panel uses. The LeaveBtn
    // handler belongs to the button on the table itself.
    ui::MakeButton(box, "LeaveGameBtn",
                   {.position = {0, -230},
                    .size = {600, 150},
                    .label = Tr("Leave"),
                    .fontSize = 60,
                    .color = style::kPink})
        ->AddListener([stage] { stage->MenuBtn(); });
    stage->leavePanel = panel;
}

void LostPanel(GameObject* canvas, OnlineStage* stage) {
    GameObject* panel = Shade(canvas, "LostPanel");
    GameObject* box = layout::Card(panel, "Box", {.size = {900, 700}, .radius = 56});
    // The reason is written in through lostText later. The box is 380 high to hold several lines
    // and ends at -80, clear of the button, whose top is at -145.
    stage->lostText = ui::Label(box, "LostText",
                                {.position = {0, 110},
                                 .size = {800, 380},
                                 .fontSize = 54,
                                 .color = style::kInk,
                                 .bold = true});
    ui::MakeButton(box, "LostMenuBtn",
                   {.position = {0, -220},
                    .size = {560, 150},
                    .label = Tr("Menu"),
                    .fontSize = 60,
                    .color = style::kViolet})
        ->AddListener([stage] { stage->MenuBtn(); });
    stage->lostPanel = panel;
    // Hiding the shade hides its card too. The lostText pointer stays usable, because an inactive
    // object still exists.
    panel->SetActive(false);
}

}  // namespace

void BuildOnlineModeScene(Engine& engine) {
    auto* stage = engine.CreateObject("OnlineStage")->AddComponent<OnlineStage>();
    style::MainCamera(engine);
    GameObject* table = engine.CreateObject("Table");
    auto* bg = table->AddComponent<SpriteRenderer>();
    // The last argument is worked out from kBackgroundWidth, so it follows when the texture width
    // changes.
    bg->sprite = style::WholeTexture("gen:bg_table", style::kBackgroundWidth,
                                     style::kBackgroundHeight, style::kBackgroundWidth / 5.625f);
    // The low order keeps the table behind the cards and other sprites drawn at higher orders.
    bg->sortingOrder = -100;

    // kCentreY and kPlayerY are world heights. The canvas texts that belong to the piles use the
    // same constants further down, so a change there moves both together.
    stage->centreContainer = Container(engine, "DummyContainer", OnlineStage::kCentreY);
    stage->playerContainer = Container(engine, "PlayerContainer", OnlineStage::kPlayerY);
    GameObject* templates = engine.CreateObject("Templates");
    // The holder is switched off before anything is put in it, so the templates below are not live
    // parts of the table. They serve as patterns to copy, and a copy needs a parent other than
    // this one to be seen.
    templates->SetActive(false);
    stage->iconTemplate = CardLayout::BuildIconTemplate(templates);
    stage->cardBackTemplate = CardLayout::BuildCardBackTemplate(templates);
    GameObject* effect = engine.CreateObject("TouchEffect", templates);
    effect->AddComponent<ParticleSystem>();
    effect->AddComponent<ParticleAutoDestroy>();
    stage->touchEffect = effect;

    GameObject* canvas = ui::Canvas("Canvas");
    stage->roomText = ui::Label(canvas, "RoomText",
                                {.position = {-250, 880},
                                 .size = {520, 90},
                                 .fontSize = 46,
                                 .color = style::kWhite,
                                 .align = Text::Align::Left,
                                 .bold = true,
                                 .shadow = true});
    ui::MakeButton(canvas, "LeaveBtn",
                   {.position = {390, 875},
                    .size = {260, 126},
                    .label = Tr("Leave"),
                    .fontSize = 50,
                    .color = Color::Rgba8(0, 0, 0, 90)})
        ->AddListener([stage] { stage->LeaveBtn(); });
    Chips(canvas, stage);
    // This height is a plain canvas number and not taken from kPlayerY, so the counter does not
    // follow when the player's pile is moved.
    stage->myCountText =
        layout::Counter(canvas, "MyCardCnt", {.position = {-420, -640}, .caption = Tr("YOU")});
    // kUnitsPerWorld turns the world height of the centre card into canvas units, which keeps the
    // counter level with the card.
    stage->leftText = layout::Counter(
        canvas, "LeftCardCnt",
        {.position = {420, OnlineStage::kCentreY * Canvas::kUnitsPerWorld}, .caption = Tr("LEFT")});
    Text* lock = ui::Label(canvas, "LockText",
                           {.position = {0, OnlineStage::kPlayerY * Canvas::kUnitsPerWorld},
                            .size = {900, 170},
                            .text = Tr("LOCKED"),
                            .fontSize = 110,
                            .color = Color::Rgba8(255, 70, 100),
                            .bold = true,
                            .outline = true});
    // The stage keeps the object and not the Text, since the wording is fixed here and what
    // changes is whether it shows.
    lock->gameObject->SetActive(false);
    stage->lockText = lock->gameObject;
    LeavePanel(canvas, stage);
    LostPanel(canvas, stage);
}

}  // namespace om
