// The main menu: mode panel, level panel, the four sub buttons, the tutorial button and
// the first-run overlay.
#include <cmath>
#include <vector>

#include "core/CardIconConfig.h"
#include "core/PlayerSettings.h"
#include "frontend/MenuSlides.h"
#include "frontend/MenuUIManager.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/AnimationPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "records/LanguageChoice.h"
#include "records/Record.h"
#include "records/Setting.h"
#include "records/VolumeBar.h"
#include "scenes/DailyLayout.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"
#include "scenes/TabStrip.h"

namespace om {

namespace {
// An empty row that holds pieces side by side.
GameObject* RowObject(GameObject* parent, const std::string& name) {
    GameObject* o = Engine::Get().CreateObject(name, parent);
    // The row has a size but nothing to draw; its children are placed from its centre, so moving
    // the row moves them together.
    o->AddComponent<RectTransform>(glm::vec2(1000, ui::kMinTouchTarget));
    return o;
}

// A square button with a picture from the default theme and a caption under it.
Button* SubButton(GameObject* parent, const std::string& name, float x, int icon,
                  const std::string& caption) {
    // The caller gives only x: the sub buttons share the height -800, so that they form one line.
    Button* b = ui::MakeButton(parent, name,
                               {.position = {x, -800},
                                .size = {210, 210},
                                .fontSize = 0,
                                .color = Color::Rgba8(255, 255, 255, 235)});
    // The icon lets touches through to the button under it. It covers -38 to 82 and the caption
    // -95 to -45, so the two stay apart.
    ui::Panel(b->gameObject, "Icon",
              {.position = {0, 22},
               .size = {120, 120},
               .sprite = CardIconConfig::AtlasSprite(0, icon),
               .raycastTarget = false});
    ui::Label(b->gameObject, "Text",
              {.position = {0, -70},
               .size = {200, 50},
               .text = caption,
               .fontSize = 36,
               .color = style::kInk,
               .bold = true,
               .bShrinkToFit = true});
    return b;
}

// The name is the object's name and is used as it is; title and hint are text keys that Choices
// puts through Tr when it builds the button.
struct Choice {
    const char* name;
    const char* title;
    const char* hint;
    Color color;
};

// Big choices stacked in a sliding panel; four of them stand a little closer, and a little
// higher, clear of the tutorial button below them.
template <size_t N>
std::vector<Button*> Choices(GameObject* panel, const Choice (&choices)[N]) {
    // Filled from the top down in the order of the array. BuildMenuScene picks the buttons out by
    // index, so a change of order in an array must be made there too.
    std::vector<Button*> buttons;
    // Four choices stand at 340, 120, -100 and -320. The lowest, 196 high, ends at -418, which is
    // -458 on the canvas as the panel sits at -40; the tutorial button begins at -490. With the
    // wider pitch of 270 the lowest would reach down into that button. Three choices stand at 270,
    // 0 and -270.
    const bool bFour = N > 3;
    layout::Column(
        static_cast<int>(N), {.centreY = bFour ? 10.0f : 0.0f, .pitch = bFour ? 220.0f : 270.0f},
        [&](int i, glm::vec2 at) {
            const Choice& c = choices[i];
            buttons.push_back(layout::ChoiceButton(panel, c.name,
                                                   {.position = at,
                                                    .size = {780, bFour ? 196.0f : 210.0f},
                                                    .title = Tr(c.title),
                                                    .hint = Tr(c.hint),
                                                    .color = c.color}));
        });
    return buttons;
}

// The name does two jobs: as a raw key it names the level's card object, the same in every
// language, and through Tr it becomes the text on the card.
struct Level {
    const char* name;
    Color color;
};
// The order easy, normal, hard is relied on by index: LevelCards matches it with the outer list of
// fields, and BuildMenuScene takes the colours of the level buttons from it.
constexpr Level kLevels[] = {{TrKey("EASY"), Color::Rgba8(46, 190, 90)},
                             {TrKey("NORMAL"), style::kOrange},
                             {TrKey("HARD"), Color::Rgba8(230, 60, 80)}};

// One card per level, stacked, each with the level's name over its rows; fields are the
// component's labels, level by level, row by row.
void LevelCards(GameObject* page, const std::vector<std::string>& captions,
                const std::vector<std::vector<Ref<Text>*>>& fields) {
    // The cards stand at 372, -50 and -472; being 410 high they leave 12 between them. fields
    // needs an entry for each of the three levels, and each entry a pointer for every caption,
    // since neither index is checked.
    layout::Column(3, {.centreY = -50, .pitch = 422}, [&](int level, glm::vec2 at) {
        GameObject* card = layout::Card(page, std::string(kLevels[level].name) + "Card",
                                        {.position = at, .size = {920, 410}});
        ui::Label(card, "Level",
                  {.position = {0, 150},
                   .size = {860, 70},
                   .text = Tr(kLevels[level].name),
                   .fontSize = 52,
                   .color = kLevels[level].color,
                   .bold = true});
        const int rows = static_cast<int>(captions.size());
        // Four rows stand at 75, -5, -85 and -165. With their height of 80 the top one begins at
        // 115, right under the level's name, and the last ends at -205, the lower edge of the
        // card, so a fifth row would need a higher card. Three rows stand at 35, -45 and -125.
        layout::Column(rows, {.centreY = -45, .pitch = 80}, [&](int row, glm::vec2 rowAt) {
            // The values get the wider half: a long total time ("999h 59m 59s") stays on one
            // line.
            *fields[level][row] = layout::Row(card, {.y = rowAt.y,
                                                     .caption = captions[row],
                                                     .captionX = -220,
                                                     .captionWidth = 420,
                                                     .valueX = 215,
                                                     .valueWidth = 430});
        });
    });
}

// The records popup: a Classic and a Combo tab, each with one card per level.
GameObject* RecordsPopup(GameObject* canvas) {
    // The popup's own hiding is turned off because the close button goes to Record::CloseBtn
    // instead; with both, two handlers would answer one press.
    layout::Popup popup = layout::MakePopup(canvas, "RecordPopup",
                                            {.size = {1000, 1800},
                                             .title = Tr("Records"),
                                             .color = style::kSheet,
                                             .bCloseHides = false});
    auto* record = popup.root->AddComponent<Record>();
    popup.close->AddListener([record] { record->CloseBtn(); });

    // The two pages are clear holders of the same size at the same place, and the tab strip below
    // gets both as its panels. They take no touches themselves.
    GameObject* classic =
        ui::Panel(popup.box, "ClassicPage",
                  {.size = {960, 1300}, .color = Color{1, 1, 1, 0}, .raycastTarget = false});
    // The component's label references are passed by address and LevelCards fills them in. The
    // pointers in each inner list must follow the order of the captions, or a figure would show
    // under the wrong caption.
    LevelCards(
        classic, {Tr("Wins"), Tr("Losses"), Tr("Total time"), Tr("Best time")},
        {{&record->easyWin, &record->easyLose, &record->easyTotalTime, &record->easyBestTime},
         {&record->normalWin, &record->normalLose, &record->normalTotalTime,
          &record->normalBestTime},
         {&record->hardWin, &record->hardLose, &record->hardTotalTime, &record->hardBestTime}});
    GameObject* combo =
        ui::Panel(popup.box, "ComboPage",
                  {.size = {960, 1300}, .color = Color{1, 1, 1, 0}, .raycastTarget = false});
    // Combo has no wins or losses, so its cards have three rows, which LevelCards centres in the
    // same space as Classic's four.
    LevelCards(
        combo, {Tr("Best combo"), Tr("Total time"), Tr("Best time")},
        {{&record->Combo_easyMaxCombo, &record->Combo_easyTotalTime, &record->Combo_easyBestTime},
         {&record->Combo_normalMaxCombo, &record->Combo_normalTotalTime,
          &record->Combo_normalBestTime},
         {&record->Combo_hardMaxCombo, &record->Combo_hardTotalTime, &record->Combo_hardBestTime}});
    // Labels and panels belong together by position. The labels are handed over as keys, unlike
    // the captions above, which are already put through Tr.
    layout::TabStrip(popup.box, "RecordTabs",
                     {.position = {0, 675},
                      .labels = {TrKey("Classic"), TrKey("Combo")},
                      .panels = {classic, combo}});
    return popup.root;
}

// A switch of the settings popup: a caption on the left and a button with an on and an off
// face ("<name>On", "<name>Off") on the right.
Button* SwitchRow(GameObject* box, const std::string& name, float y, const std::string& caption) {
    // The caption covers -410 to 90 and the button 100 to 400, so a long translation shrinks
    // instead of running under the button.
    ui::Label(box, name + "Caption",
              {.position = {-160, y},
               .size = {500, 100},
               .text = caption,
               .fontSize = 50,
               .color = style::kInk,
               .align = Text::Align::Left,
               .bold = true,
               .bShrinkToFit = true});
    // The on face must stay first: SettingSwitch and ToggleRow take Child(0) as on and Child(1) as
    // off. The on face is also the one that shows until a component sets the real state.
    return layout::FaceButton(
        box, name + "Btn",
        {.position = {250, y},
         .size = {300, 140},
         .fontSize = 60,
         .faces = {{.name = name + "On", .label = Tr("ON"), .color = style::kTeal},
                   {.name = name + "Off",
                    .label = Tr("OFF"),
                    .color = Color::Rgba8(168, 168, 168),
                    .textColor = style::kInk}}});
}

// One switch of the sound: the button calls the method of the face it shows, which flips it.
void SettingSwitch(GameObject* box, const std::string& name, float y, const std::string& caption,
                   Ref<GameObject>& onFace, Ref<GameObject>& offFace, Setting* setting,
                   void (Setting::*turnOff)(), void (Setting::*turnOn)()) {
    // The faces are handed to the component through the two references, so that it can show the
    // one that fits its state.
    Button* b = SwitchRow(box, name, y, caption);
    onFace = b->gameObject->Child(0);
    offFace = b->gameObject->Child(1);
    GameObject* on = b->gameObject->Child(0);
    // The state is read from the on face at the moment of the press, and no copy is kept here.
    // While the on face is active a press calls turnOff, otherwise turnOn, so the methods have to
    // keep the faces in step with the sound or the next press would call the wrong one.
    b->AddListener(
        [setting, on, turnOff, turnOn] { (setting->*(on->ActiveSelf() ? turnOff : turnOn))(); });
}

// The language row: its caption and a button that shows the choice and moves to the next.
void LanguageRow(GameObject* box, float y) {
    // The button is wider than the switches: a language's name is longer than ON or OFF.
    // The caption starts where the switches' captions do.
    ui::Label(box, "LanguageCaption",
              {.position = {-190, y},
               .size = {440, 100},
               .text = Tr("Language"),
               .fontSize = 50,
               .color = style::kInk,
               .align = Text::Align::Left,
               .bold = true,
               .bShrinkToFit = true});
    // The blank label gives the button its Text child, which is looked up below and used without a
    // check; the component writes the language's name into it.
    Button* b = ui::MakeButton(box, "LanguageBtn",
                               {.position = {240, y},
                                .size = {360, 150},
                                .label = " ",
                                .fontSize = 48,
                                .color = style::kViolet});
    auto* choice = b->gameObject->AddComponent<LanguageChoice>();
    choice->label = b->gameObject->FindChild("Text")->GetComponent<Text>();
    choice->label->bShrinkToFit = true;
    b->AddListener([choice] { choice->Next(); });
}

// A switch of PlayerSettings.
void ToggleRow(GameObject* box, const std::string& name, float y, const std::string& caption,
               Setting* setting, Setting::Toggle toggle) {
    Button* b = SwitchRow(box, name, y, caption);
    // The toggle's value is the index into all three of the component's arrays, so the faces and
    // the button of one switch are always found under the same number.
    const auto i = static_cast<size_t>(toggle);
    setting->toggleOn[i] = b->gameObject->Child(0);
    setting->toggleOff[i] = b->gameObject->Child(1);
    setting->toggleButton[i] = b;
    // Unlike the sound switches, this one does not look at its faces: it names the toggle and
    // leaves it to the component to work out the new state.
    b->AddListener([setting, toggle] { setting->FlipToggle(toggle); });
}

// A volume under its switch: a step down, the bar, a step up, and the level.
VolumeBar* VolumeRow(GameObject* box, const std::string& name, float y) {
    // The parts are placed along x inside the row: step down -453 to -327, bar -300 to 80, step up
    // 107 to 233, value 250 to 450. A wider part has to fit into these gaps.
    GameObject* row = RowObject(box, name);
    row->localPosition = {0, y, 0};
    auto* volume = row->AddComponent<VolumeBar>();
    // Captures by reference, which is fine as it is only called within this function.
    auto step = [&](const char* suffix, float x, const char* label) {
        return ui::MakeButton(row, name + suffix,
                              {.position = {x, 0},
                               .size = {126, 126},
                               .label = label,
                               .fontSize = 64,
                               .color = style::kViolet});
    };
    volume->downButton = step("Down", -390, "-");
    volume->upButton = step("Up", 170, "+");
    // The bar takes touches all along its height, so the whole row between the steps is
    // a target.
    Button* barButton = ui::MakeButton(
        row, name + "Bar", {.position = {-110, 0}, .size = {380, 126}, .color = Color{1, 1, 1, 0}});
    volume->barButton = barButton;
    // The visible bar is a child of the clear button and 20 narrower, so touches 10 beyond either
    // end of it still land on the button.
    volume->bar = ui::MakeSlider(
        barButton->gameObject, "Level",
        {.size = {360, 40}, .background = Color::Rgba8(200, 196, 220), .fill = style::kTeal});
    volume->valueText = ui::Label(row, name + "Value",
                                  {.position = {350, 0},
                                   .size = {200, 90},
                                   .fontSize = 50,
                                   .color = style::kViolet,
                                   .align = Text::Align::Right,
                                   .bold = true});
    // Nothing in the row says which volume it stands for; that is settled by the field of Setting
    // in which the caller stores the result.
    return volume;
}

// The settings popup. The first page: the sound effects and the music, each switched on or
// off with its volume under it, vibration and the language. The second, over the first: the game
// speed, reduced motion, left-handed and large icons.
GameObject* SettingsPopup(GameObject* canvas) {
    layout::Popup popup = layout::MakePopup(canvas, "SettingPopup",
                                            {.size = {1000, 1560},
                                             .title = Tr("Settings"),
                                             .color = style::kSheet,
                                             .bCloseHides = false});
    // Both pages share this one component: the builders below fill its fields, and the listeners
    // capture the pointer to it.
    auto* setting = popup.root->AddComponent<Setting>();
    popup.close->AddListener([setting] { setting->CloseBtn(); });
    // The rows are placed by hand from the top down. A volume sits 145 under its switch: the sound
    // switch ends at 470 and its volume row begins at 458, while the next switch begins at 300, so
    // each pair reads as one group.
    SettingSwitch(popup.box, "Sound", 540, Tr("Sound effects"), setting->soundOn, setting->soundOff,
                  setting, &Setting::SoundOff, &Setting::SoundOn);
    setting->soundVolume = VolumeRow(popup.box, "SoundVolume", 395);
    SettingSwitch(popup.box, "Music", 230, Tr("Music"), setting->musicOn, setting->musicOff,
                  setting, &Setting::MusicOff, &Setting::MusicOn);
    setting->musicVolume = VolumeRow(popup.box, "MusicVolume", 85);
    ToggleRow(popup.box, "Vibration", -80, Tr("Vibration"), setting, Setting::Toggle::Vibration);
    LanguageRow(popup.box, -235);
    Button* more = ui::MakeButton(popup.box, "MoreBtn",
                                  {.position = {0, -420},
                                   .size = {640, 140},
                                   .label = Tr("More settings >"),
                                   .fontSize = 54,
                                   .color = style::kWhite,
                                   .textColor = style::kViolet});
    // The label is fetched from the finished button to let a long translation shrink into its 640
    // width.
    more->gameObject->FindChild("Text")->GetComponent<Text>()->bShrinkToFit = true;
    more->AddListener([setting] { setting->ShowMorePage(true); });

    // The second page covers the first whole, so that only its own buttons take touches.
    GameObject* page = ui::Panel(popup.box, "MorePage",
                                 {.size = {1000, 1560},
                                  .color = style::kSheet,
                                  .shape = Image::Shape::RoundRect,
                                  .radius = 56});
    // Made after the first page's pieces, so it lies over them. Its size and corner radius are
    // those of the popup's box, so nothing of the first page shows at the edges; change them
    // together.
    setting->morePage = page;
    // The same place and size that MakePopup gives the first page's title: 1560 / 2 - 40 - 55 =
    // 685, and 1000 - 80 = 920 wide. The title therefore stays put when the pages change.
    ui::Label(page, "Title",
              {.position = {0, 685},
               .size = {920, 110},
               .text = Tr("Settings"),
               .fontSize = 72,
               .color = style::kInk,
               .bold = true});
    // Its left edge is at 30 - 440 = -410, in line with the captions of the switches further down.
    ui::Label(page, "SpeedCaption",
              {.position = {30, 540},
               .size = {880, 100},
               .text = Tr("Game speed"),
               .fontSize = 52,
               .color = style::kInk,
               .align = Text::Align::Left,
               .bold = true});
    ui::Label(page, "SpeedHint",
              {.position = {0, 470},
               .size = {900, 60},
               .text = Tr("More time for the computer and the countdown"),
               .fontSize = 36,
               .color = Color::Rgba8(96, 84, 130),
               .bShrinkToFit = true});
    // The order matters: the index of a label is also the index in speedButton and the number
    // passed to SetSpeed.
    const std::string speeds[] = {Tr(PlayerSettings::SpeedLabel(GameSpeed::X1)),
                                  Tr(PlayerSettings::SpeedLabel(GameSpeed::X1_5)),
                                  Tr(PlayerSettings::SpeedLabel(GameSpeed::X2))};
    // A single row, so the vertical pitch is not used: the buttons stand at x -290, 0 and 290,
    // with 30 between them.
    layout::Grid(3, {.centre = {0, 360}, .columns = 3, .pitch = {290, 0}},
                 [&](int i, glm::vec2 at) {
                     // Both faces carry the same label, so only the colour tells the chosen speed.
                     // Each of the three buttons is built with its Chosen face up, until the
                     // component picks the right one.
                     Button* b = layout::FaceButton(
                         page, std::string("Speed") + std::to_string(i) + "Btn",
                         {.position = at,
                          .size = {260, 140},
                          .fontSize = 60,
                          .faces = {{.name = "Chosen", .label = speeds[i], .color = style::kViolet},
                                    {.name = "Plain",
                                     .label = speeds[i],
                                     .color = Color::Rgba8(168, 168, 168),
                                     .textColor = style::kInk}}});
                     setting->speedButton[static_cast<size_t>(i)] = b;
                     // i is captured by value, since the press comes long after the loop's index
                     // is gone.
                     b->AddListener([setting, i] { setting->SetSpeed(i); });
                 });
    // These switches are children of the page, not of the box, so they come and go with it. They
    // stand 160 apart and are 140 high.
    ToggleRow(page, "ReducedMotion", 170, Tr("Reduced motion"), setting,
              Setting::Toggle::ReducedMotion);
    ToggleRow(page, "LeftHanded", 10, Tr("Left-handed"), setting, Setting::Toggle::LeftHanded);
    ToggleRow(page, "LargeIcons", -150, Tr("Large icons"), setting, Setting::Toggle::LargeIcons);
    // Back and Close share the height of the first page's close button, -780 + 40 + 70 = -670.
    // Back only hides this page and leaves the popup open.
    ui::MakeButton(page, "BackBtn",
                   {.position = {-230, -670},
                    .size = {400, 140},
                    .label = Tr("< Back"),
                    .fontSize = 56,
                    .color = style::kWhite,
                    .textColor = style::kViolet})
        ->AddListener([setting] { setting->ShowMorePage(false); });
    // Calls the same method as the first page's close button, so closing works alike from either
    // page.
    ui::MakeButton(page, "CloseBtn",
                   {.position = {230, -670},
                    .size = {400, 140},
                    .label = Tr("Close"),
                    .fontSize = 56,
                    .color = style::kViolet})
        ->AddListener([setting] { setting->CloseBtn(); });
    // Hidden last, so that the popup is built with its first page showing.
    page->SetActive(false);
    return popup.root;
}

// A sliding panel as wide as the canvas that lets touches through to its buttons only.
GameObject* SlidePanel(GameObject* canvas, const std::string& name, float x) {
    // The sliding panels differ only in x and share the height -40, so one can take another's
    // place by a sideways move alone.
    return ui::Panel(canvas, name,
                     {.position = {x, -40},
                      .size = {Canvas::kWidth, 900},
                      .color = Color{1, 1, 1, 0},
                      .raycastTarget = false});
}
}  // namespace

// Builds the whole menu in one pass and hands its pieces to MenuUIManager. The order of creation
// is also the order of layers, as later children of the canvas lie over earlier ones: panels and
// sub buttons first, then the first-run overlay, the tutorial button and at last the popups.
// Moving a block can therefore cover a button or leave it without touches.
void BuildMenuScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");

    ui::Panel(canvas, "Logo",
              {.position = {0, 760},
               .size = {700, 300},
               .sprite = style::WholeTexture("ui/logo.png", 0, 0),
               .raycastTarget = false});

    // Made before the pieces it manages; its fields are filled one by one down to the end of this
    // function, so none of its methods that use them should be called in between.
    auto* menu = engine.CreateObject("MenuUIManager")->AddComponent<MenuUIManager>();

    // The mode panel starts in view; the online and level panels below start at their out
    // position.
    GameObject* modes = SlidePanel(canvas, "ModePanel", MenuSlides::kModePanelInX);
    menu->modePannel = modes->GetComponent<Image>();
    const Choice modeChoices[] = {
        {"ClassicModeBtn", TrKey("Classic"), TrKey("Race the computer to the match"),
         style::kViolet},
        {"ComboModeBtn", TrKey("Combo"), TrKey("Keep the clock from running out"), style::kPink},
        {"MultiModeBtn", TrKey("Multi"), TrKey("Two players, one screen"), style::kTeal},
        {"OnlineModeBtn", TrKey("Online"), TrKey("Friends on their own phones"), style::kSky}};
    std::vector<Button*> modeButtons = Choices(modes, modeChoices);
    // These indexes follow the order of modeChoices above; the same goes for the online and level
    // buttons below.
    menu->classicMode = modeButtons[0];
    menu->comboMode = modeButtons[1];
    menu->multiMode = modeButtons[2];
    menu->onlineMode = modeButtons[3];

    GameObject* online = SlidePanel(canvas, "OnlinePanel", MenuSlides::kLevelPanelOutX);
    menu->onlinePannel = online->GetComponent<Image>();
    const Choice onlineChoices[] = {
        {"CreateRoomBtn", TrKey("Create room"), TrKey("Pick a level, share its code"), style::kSky},
        {"JoinRoomBtn", TrKey("Join room"), TrKey("Type a friend's room code"), style::kViolet}};
    std::vector<Button*> onlineButtons = Choices(online, onlineChoices);
    menu->createRoomBtn = onlineButtons[0];
    menu->joinRoomBtn = onlineButtons[1];

    GameObject* levels = SlidePanel(canvas, "LevelPanel", MenuSlides::kLevelPanelOutX);
    menu->levlePannel = levels->GetComponent<Image>();
    // The counts follow the rule of such decks, where any two cards share one picture: with n + 1
    // pictures on a card there can be n * n + n + 1 cards. For 5 pictures that is 16 + 4 + 1 = 21,
    // for 6 it is 31 and for 8 it is 57. They are plain text here and do not change with the deck
    // tables.
    const Choice levelChoices[] = {
        {"EasyLevelBtn", TrKey("EASY"), TrKey("21 cards, 5 pictures each"), kLevels[0].color},
        {"NormalLevelBtn", TrKey("NORMAL"), TrKey("31 cards, 6 pictures each"), kLevels[1].color},
        {"HardLevelBtn", TrKey("HARD"), TrKey("57 cards, 8 pictures each"), kLevels[2].color}};
    std::vector<Button*> levelButtons = Choices(levels, levelChoices);
    menu->easyMode = levelButtons[0];
    menu->nomalMode = levelButtons[1];
    menu->hardMode = levelButtons[2];

    // The back button waits above the top edge and drops in with the level panel.
    GameObject* backHolder = engine.CreateObject("BackHolder", canvas);
    // The holder fixes the resting place, so the buttons in it only need their local y moved.
    // Their x counts from the holder: the players button at 620 stands at 270 on the canvas, clear
    // of the back button, which ends at -200.
    backHolder->localPosition = {-350, 700, 0};
    // A solid face, like the other buttons, so that it never reads as switched off.
    menu->backBtn = ui::MakeButton(backHolder, "BackBtn",
                                   {.position = {0, MenuSlides::kBackButtonOutY},
                                    .size = {300, 140},
                                    .label = Tr("< Back"),
                                    .fontSize = 52,
                                    .color = style::kWhite,
                                    .textColor = style::kViolet});
    // Multi's player count drops in beside it; the menu shows it for Multi only.
    menu->playersBtn = ui::MakeButton(backHolder, "PlayersBtn",
                                      {.position = {620, MenuSlides::kBackButtonOutY},
                                       .size = {380, 140},
                                       .label = MenuUIManager::PlayersLabel(2),
                                       .fontSize = 52,
                                       .color = style::kTeal,
                                       .textColor = style::kWhite});

    // The four stand 260 apart and are 210 wide, which leaves 50 between them.
    menu->recordBtn = SubButton(canvas, "RecordBtn", -390, 12, Tr("Records"));
    menu->rankBtn = SubButton(canvas, "RankBtn", -130, 19, Tr("Ranks"));
    menu->shopBtn = SubButton(canvas, "ShopBtn", 130, 54, Tr("Themes"));
    menu->settingBtn = SubButton(canvas, "SettingBtn", 390, 51, Tr("Settings"));
    // Kept in a local because BuildDailyPopup needs it at the end of this function.
    Button* dailyBtn = BuildDailyButton(canvas);

    // The first-run overlay, with the guide text and the mode explanation on it.
    GameObject* overlay = ui::Panel(
        canvas, "TutorialPanel", {.size = ui::kCanvasSize, .color = Color::Rgba8(16, 8, 40, 190)});
    menu->tutorialPanel = overlay;
    // The guide text runs in the free band between the logo and the mode buttons. Each slide
    // starts it at its local start x, so its holder gives the height.
    GameObject* guideBand = engine.CreateObject("GuideBand", overlay);
    // The mode buttons end at 340 + 98 - 40 = 398 and the logo begins at 610. At 470 the text, 120
    // high, covers 410 to 530 and touches neither.
    guideBand->localPosition = {0, 470, 0};
    // Built without a text; the menu gets the label and writes the guide's words into it.
    menu->tutorialText = ui::Label(guideBand, "TutorialText",
                                   {.position = {MenuSlides::kGuideTextStartX, 0},
                                    .size = {1000, 120},
                                    .fontSize = 64,
                                    .color = style::kWhite,
                                    .bold = true,
                                    .shadow = true});
    // The explanation covers the mode buttons whole: the overlay fades out beneath it.
    GameObject* explain = layout::Card(
        overlay, "TutorialModeExplain",
        {.position = {0, -40}, .size = {960, 800}, .color = style::kWhite, .radius = 48});
    ui::Label(explain, "Title",
              {.position = {0, 310},
               .size = {880, 100},
               .text = Tr("Three ways to play"),
               .fontSize = 64,
               .color = style::kInk,
               .bold = true});
    struct Mode {
        const char* name;
        const char* text;
        Color color;
    };
    const Mode explained[] = {
        {TrKey("Classic"), TrKey("Race the computer to the match."), style::kViolet},
        {TrKey("Combo"), TrKey("Every match refills the clock."), style::kPink},
        {TrKey("Multi"), TrKey("Two players race on one screen."), style::kTeal}};
    // The names stand at 150, -50 and -250, each with its text 80 lower. Name and text are both 80
    // high, so they touch and leave 40 before the next pair; the last text ends at -370, inside
    // the card's lower edge at -400.
    layout::Column(3, {.centreY = -50, .pitch = 200}, [&](int i, glm::vec2 at) {
        const Mode& m = explained[i];
        ui::Label(explain, "ModeName",
                  {.position = at,
                   .size = {860, 80},
                   .text = Tr(m.name),
                   .fontSize = 60,
                   .color = m.color,
                   .align = Text::Align::Left,
                   .bold = true});
        ui::Label(explain, "ModeText",
                  {.position = at - glm::vec2(0, 80),
                   .size = {860, 80},
                   .text = Tr(m.text),
                   .fontSize = 44,
                   .color = style::kInk,
                   .align = Text::Align::Left});
    });
    // Only the explanation is hidden here; the overlay around it is left active.
    explain->SetActive(false);
    menu->tutorialModeExplain = explain;

    // The tutorial button sits above the overlay so that it can always be pressed.
    Button* tutorial = ui::MakeButton(canvas, "TutorialBtn",
                                      {.position = {0, -560},
                                       .size = {520, 140},
                                       .label = Tr("Tutorial"),
                                       .fontSize = 60,
                                       .color = style::kWhite,
                                       .textColor = style::kViolet});
    auto* bounce = tutorial->gameObject->AddComponent<AnimationPlayer>();
    // The scale runs from 1 up to 1.09 at t = 0.35 and back to 1 at 0.7, so the clip begins and
    // ends at the same size and can repeat without a jump. The 0.7 in the formula must stay equal
    // to the clip's length. Here the clip is only added, not started.
    bounce->AddClip("ButtonBounce", 0.7f, [](GameObject& o, float t) {
        float s = 1.0f + 0.09f * std::abs(std::sin(t / 0.7f * 3.14159265f));
        o.localScale = glm::vec3(s, s, 1);
    });
    // The menu keeps the button twice, as the Button and as its object.
    menu->tutorialMode = tutorial;
    menu->tutorialBtn = tutorial->gameObject;

    GameObject* templates = engine.CreateObject("Templates", canvas);
    // An inactive parent keeps the hand below out of sight although the hand itself stays active.
    templates->SetActive(false);
    GameObject* hand = ui::Panel(templates, "TutorialHand",
                                 {.size = {170, 170},
                                  .sprite = style::WholeTexture("ui/hand.png", 128, 128),
                                  .raycastTarget = false});
    menu->tutorialHand = hand;

    // The popups lie over everything else, the first-run overlay included.
    menu->popupRecord = RecordsPopup(canvas);
    menu->popupSetting = SettingsPopup(canvas);
    // Comes after the daily button exists, since the popup is given that button.
    BuildDailyPopup(canvas, dailyBtn);
}

}  // namespace om
