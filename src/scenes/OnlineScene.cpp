// The online screen before a game: the status card, the code to type, and the room's lobby.
#include "online/OnlineLobby.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

namespace {

// A panel as large as the canvas that lets touches through to its pieces only.
GameObject* Holder(GameObject* canvas, const std::string& name) {
    // The colour has zero alpha, so the holder itself is invisible. It groups the pieces of one
    // step so they can be switched together, and being as large as the canvas and centred, it lets
    // their positions read as canvas positions.
    return ui::Panel(canvas, name,
                     {.size = ui::kCanvasSize, .color = Color{1, 1, 1, 0}, .raycastTarget = false});
}

// The button is returned without a listener, so the caller has to attach one. The three uses here
// all lead to the lobby's MenuBtn.
Button* WhiteButton(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                    const std::string& label) {
    return ui::MakeButton(parent, name,
                          {.position = at,
                           .size = size,
                           .label = label,
                           .fontSize = 56,
                           .color = style::kWhite,
                           .textColor = style::kViolet});
}

// This is the one panel BuildOnlineScene leaves active, so it is what the player sees until the
// lobby switches to another.
void StatusPanel(GameObject* canvas, OnlineLobby* lobby) {
    GameObject* panel = Holder(canvas, "StatusPanel");
    GameObject* card =
        layout::Card(panel, "StatusCard", {.position = {0, 120}, .size = {940, 640}});
    // The text is set by the lobby. Its box covers -100 to 280 in the card and the button -285 to
    // -135, so a long message has several lines before it comes near the button.
    lobby->statusText = ui::Label(card, "StatusText",
                                  {.position = {0, 90},
                                   .size = {840, 380},
                                   .fontSize = 46,
                                   .color = style::kInk,
                                   .bold = true});
    WhiteButton(card, "StatusMenuBtn", {0, -210}, {460, 150}, Tr("Menu"))->AddListener([lobby] {
        lobby->MenuBtn();
    });
    lobby->statusPanel = panel;
}

// The card holds the field, the Join button and the message. The way back hangs on the panel
// instead, because at -700 it lies far below the card, which ends at -220.
void JoinPanel(GameObject* canvas, OnlineLobby* lobby) {
    GameObject* panel = Holder(canvas, "JoinPanel");
    GameObject* card = layout::Card(panel, "JoinCard", {.position = {0, 160}, .size = {940, 760}});
    ui::Label(card, "Caption",
              {.position = {0, 275},
               .size = {860, 140},
               .text = Tr("Type your friend's room code"),
               .fontSize = 50,
               .color = style::kInk,
               .bold = true});
    // Typing stops at five characters, so a longer room code could not be entered without raising
    // maxLength. At this font size the field's width would need another look as well.
    lobby->codeField = ui::MakeTextField(card, "CodeField",
                                         {.position = {0, 110},
                                          .size = {620, 180},
                                          .placeholder = Tr("CODE"),
                                          .fontSize = 110,
                                          .maxLength = 5,
                                          .color = Color::Rgba8(240, 236, 252)});
    // The listener passes no code along. JoinBtn has to read it from codeField, which is why the
    // field is stored in the lobby.
    ui::MakeButton(card, "JoinBtn",
                   {.position = {0, -100},
                    .size = {520, 160},
                    .label = Tr("Join"),
                    .fontSize = 64,
                    .color = style::kTeal,
                    .textColor = style::kWhite})
        ->AddListener([lobby] { lobby->JoinBtn(); });
    // Room for an answer to a failed try, under the Join button, so the player can read it with
    // the typed code still in view.
    lobby->joinMessage = ui::Label(card, "JoinMessage",
                                   {.position = {0, -270},
                                    .size = {860, 110},
                                    .fontSize = 44,
                                    .color = style::kPink,
                                    .bold = true});
    WhiteButton(panel, "JoinMenuBtn", {0, -700}, {460, 150}, Tr("< Menu"))->AddListener([lobby] {
        lobby->MenuBtn();
    });
    lobby->joinPanel = panel;
}

// The pieces are stacked by hand with little to spare. From the top they cover 395 to 725 for the
// code card, 255 to 385 for the name, -565 to 215 for the players, -620 to -570 for the message,
// -785 to -625 for the start button and -935 to -805 for the way out. Making one taller means
// moving its neighbours.
void LobbyPanel(GameObject* canvas, OnlineLobby* lobby) {
    GameObject* panel = Holder(canvas, "LobbyPanel");
    GameObject* code = layout::Card(panel, "CodeCard", {.position = {0, 560}, .size = {940, 330}});
    ui::Label(code, "Caption",
              {.position = {0, 110},
               .size = {860, 70},
               .text = Tr("Room code"),
               .fontSize = 46,
               .color = style::kInk});
    lobby->codeText = ui::Label(code, "CodeText",
                                {.position = {0, 5},
                                 .size = {860, 140},
                                 .fontSize = 124,
                                 .color = style::kViolet,
                                 .bold = true});
    // The link is longer than the code, so it gets the smallest type on the card and 900 of its
    // 940 units of width.
    lobby->linkText =
        ui::Label(code, "LinkText",
                  {.position = {0, -110}, .size = {900, 70}, .fontSize = 38, .color = style::kInk});

    // The caption ends at x = -140, exactly where the name field begins: -300 plus half of 320,
    // and 160 minus half of 600. Widening one means narrowing the other.
    ui::Label(panel, "NameCaption",
              {.position = {-300, 320},
               .size = {320, 130},
               .text = Tr("Your name"),
               .fontSize = 50,
               .color = style::kWhite,
               .align = Text::Align::Left,
               .bold = true,
               .shadow = true});
    lobby->nameField = ui::MakeTextField(
        panel, "NameField", {.position = {160, 320}, .size = {600, 130}, .fontSize = 52});

    GameObject* players =
        layout::Card(panel, "PlayersCard", {.position = {0, -175}, .size = {940, 780}});
    // The caption is stored because its wording is left to the lobby, unlike the fixed captions
    // above.
    lobby->playersCaption = ui::Label(players, "Caption",
                                      {.position = {0, 330},
                                       .size = {860, 80},
                                       .fontSize = 50,
                                       .color = style::kInk,
                                       .bold = true});
    // Rows are 74 high at a pitch of 82, so 8 units separate them. The number of rows is the
    // lobby's kRows, and a higher one has to fit the card's 780 units together with the caption.
    layout::Column(OnlineLobby::kRows, {.centreY = -40, .pitch = 82}, [&](int i, glm::vec2 at) {
        GameObject* row = ui::Panel(players, "PlayerRow" + std::to_string(i),
                                    {.position = at,
                                     .size = {880, 74},
                                     .color = Color::Rgba8(139, 0, 255, 22),
                                     .shape = Image::Shape::RoundRect,
                                     .radius = 30,
                                     .raycastTarget = false});
        // Name and note of a player have the same index in rowNames and rowNotes. The name covers
        // -420 to 200 and the note 220 to 420, so they cannot touch. The row object is not stored,
        // so showing it has to start from one of its labels.
        lobby->rowNames.push_back(ui::Label(row, "Name",
                                            {.position = {-110, 0},
                                             .size = {620, 74},
                                             .fontSize = 46,
                                             .color = style::kInk,
                                             .align = Text::Align::Left,
                                             .bold = true}));
        lobby->rowNotes.push_back(ui::Label(row, "Note",
                                            {.position = {320, 0},
                                             .size = {200, 74},
                                             .fontSize = 40,
                                             .color = style::kViolet,
                                             .align = Text::Align::Right}));
        // Rows without a player stay hidden, and switching the row off takes both labels with it.
        row->SetActive(false);
    });
    lobby->lobbyMessage = ui::Label(panel, "LobbyMessage",
                                    {.position = {0, -595},
                                     .size = {940, 50},
                                     .fontSize = 40,
                                     .color = style::kWhite,
                                     .bold = true,
                                     .shadow = true});
    lobby->startBtn = ui::MakeButton(panel, "StartBtn",
                                     {.position = {0, -705},
                                      .size = {640, 160},
                                      .label = Tr("Start the game"),
                                      .fontSize = 64,
                                      .color = style::kTeal,
                                      .textColor = style::kWhite});
    lobby->startBtn->AddListener([lobby] { lobby->StartBtn(); });
    // The waiting text is centred on the same point as the start button and both are built active.
    // The lobby has to show one at a time, or they cover each other.
    lobby->waitText = ui::Label(panel, "WaitText",
                                {.position = {0, -705},
                                 .size = {940, 120},
                                 .fontSize = 50,
                                 .color = style::kWhite,
                                 .bold = true,
                                 .shadow = true});
    // Leaving the room runs the same MenuBtn handler as the buttons on the other two panels, so
    // that handler has to cope with being called from any of the three steps.
    WhiteButton(panel, "LeaveBtn", {0, -870}, {420, 130}, Tr("< Leave"))->AddListener([lobby] {
        lobby->MenuBtn();
    });
    lobby->lobbyPanel = panel;
}

}  // namespace

void BuildOnlineScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    ui::Label(canvas, "Title",
              {.position = {0, 830},
               .size = {1000, 140},
               .text = Tr("Online"),
               .fontSize = 96,
               .color = style::kWhite,
               .bold = true,
               .shadow = true});
    // The component comes before the panels, because their builders store labels, fields and
    // buttons in it.
    auto* lobby = engine.CreateObject("OnlineLobby")->AddComponent<OnlineLobby>();
    StatusPanel(canvas, lobby);
    JoinPanel(canvas, lobby);
    LobbyPanel(canvas, lobby);
    // The builders set these pointers, so the panels can be hidden only after the calls above.
    // They are built complete and then switched off, which lets the lobby change step without
    // creating anything.
    lobby->joinPanel->SetActive(false);
    lobby->lobbyPanel->SetActive(false);
}

}  // namespace om
