// The theme shop: a Themes tab with the nine themes, one entry each, a My decks tab with the
// player's own decks, and an About tab; an entry opens the theme's detail popup with all of
// its icons on two pages and the buttons that print and apply it, a deck row the deck's
// popup. Both print through the print popup.
#include <algorithm>
#include <string>

#include "core/CardIconConfig.h"
#include "core/GameEnums.h"
#include "frontend/TabPanel.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "platform/ui/UiFactory.h"
#include "scenes/DeckPrint.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"
#include "scenes/TabStrip.h"
#include "themes/ColourSafeThemes.h"
#include "themes/DeckImport.h"
#include "themes/DeckPopup.h"
#include "themes/MyDecks.h"
#include "themes/PlayerDecks.h"
#include "themes/PrintPopup.h"
#include "themes/Shop.h"
#include "themes/ShopFaces.h"
#include "themes/ShopListItem.h"
#include "themes/ShopPopup.h"
#include "themes/WordTile.h"

namespace om {

namespace {

// The theme popup and the deck popup both split their pictures into two pages by this number,
// giving pages that start at 0 and 30. The tab labels spell the ranges out by hand (1-30 and
// 31-57), so a change here must change those labels too.
constexpr int kIconsPerPage = 30;  // 5 columns x 6 rows of icons big enough to tell apart
// The slots stand 200 apart in the detail popup's grid, so this size leaves a gap of 8 between
// neighbours.
constexpr float kIconSize = 192;   // 96 px on a 540 x 960 phone
constexpr Color kApplied = Color::Rgba8(168, 168, 168);

// The three looks of an entry's and of the popup's button, in the order the shop expects.
std::vector<layout::Face> ApplyFaces() {
    // The order is part of the contract: a look's place in this list becomes its child index under
    // the button, and shop::kApplyFace picks a child by that index. Put a new look at the end, or
    // change the index along with the list. The words are translated while the scene is built.
    return {
        {.name = "Plain", .color = style::kViolet},
        {.name = "Apply", .label = Tr("Apply"), .color = style::kViolet},
        {.name = "Applied", .label = Tr("Applied"), .color = kApplied, .textColor = style::kInk}};
}

// One theme of the list: the whole row is the entry's button. Its first three children are
// the plain, Apply and Applied looks at its right end; the theme's name and a few of its
// icons follow them.
// The mark of a theme whose icons colour-blind players tell apart as well as anyone.
Text* ColourSafeMark(GameObject* parent, glm::vec2 at, glm::vec2 size, float fontSize) {
    // Returns the text so that the caller can finish it: the list entry aligns it left, the popup
    // takes its object to hold on to. The words shrink to fit, since a translation may be longer
    // than the box.
    return ui::Label(parent, "ColourSafe",
                     {.position = at,
                      .size = size,
                      .text = Tr("Colour-blind safe"),
                      .fontSize = fontSize,
                      .color = Color::Rgba8(0, 128, 118),
                      .bold = true,
                      .bShrinkToFit = true});
}

// The theme number serves both as the GameIcon value and as the theme index of the icon atlas, so
// the two must keep the same order. Children are added in a fixed order, looks first, then icons,
// title and mark, because the looks are found by their index.
GameObject* ThemeEntry(GameObject* list, Shop* shop, int theme, glm::vec2 at, bool bColourSafe) {
    const auto icon = static_cast<GameIcon>(theme);
    const std::string title = ShopPopup::ThemeTitle(icon);
    // The object's name is the title without its spaces plus "Entry", so a title "Two Words" would
    // give "TwoWordsEntry". It is taken from the title before Tr, which keeps the name the same in
    // every language; the visible label further down goes through Tr.
    std::string name = title;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    Button* row = ui::MakeButton(list, name + "Entry",
                                 {.position = at, .size = {1000, 150}, .color = style::kPanel});
    GameObject* entry = row->gameObject;
    // The looks must be made before anything else is put under the entry, so that they become
    // children 0 to 2. They take no raycasts, which leaves a tap on them to the row's own button.
    for (const layout::Face& f : ApplyFaces()) {
        GameObject* face = ui::Panel(entry, f.name,
                                     {.position = {345, 0},
                                      .size = {270, 110},
                                      .color = f.color,
                                      .shape = Image::Shape::RoundRect,
                                      .radius = 34,
                                      .raycastTarget = false});
        // The Plain look has no words, so it gets no Text child; code that looks for one under a
        // look has to allow for that.
        if (!f.label.empty()) {
            ui::Label(face, "Text",
                      {.size = {270, 110},
                       .text = f.label,
                       .fontSize = 46,
                       .color = f.textColor,
                       .bold = true});
        }
        // The three looks lie on the same spot, so they start hidden and the builder chooses none
        // of them. Whichever is to show has to be switched on afterwards, with the other two off.
        face->SetActive(false);
    }
    // Icons 14, 29 and 32 differ in every theme, and no two themes share any of them there:
    // two animal themes begin with the same pictures.
    const int preview[] = {14, 29, 32};
    // A marked theme's icons and title move up over the mark, which runs under both.
    const float y = bColourSafe ? 20.0f : 0.0f;
    // The numbers fit the 150 high row tightly. A marked icon of 84 at height 20 reaches down to
    // -22, and the mark, 46 high at -46, reaches up to -23. An icon of 100 at height 0 would reach
    // down to -50 and cover the mark.
    const float iconSize = bColourSafe ? 84.0f : 100.0f;
    for (int k = 0; k < 3; ++k) {
        // The icons are centred at -430, -320 and -210. At full size the last one ends at -160,
        // and the title's box, 340 wide around 30, runs from -140 to 200, just short of the looks,
        // which begin at 210.
        ui::Panel(entry, "Icon",
                  {.position = {-430 + 110.0f * k, y},
                   .size = {iconSize, iconSize},
                   .sprite = CardIconConfig::AtlasSprite(theme, preview[k]),
                   .raycastTarget = false});
    }
    ui::Label(entry, "Title",
              {.position = {30, y},
               .size = {340, bColourSafe ? 70.0f : 100.0f},
               .text = Tr(title),
               .fontSize = 50,
               .color = style::kInk,
               .align = Text::Align::Left,
               .bold = true,
               .bShrinkToFit = true});
    if (bColourSafe) {
        // The box runs from -480, the left edge of a full-sized first icon, to 210, where the
        // looks begin. The mark is centred by default, so it is turned to the left here to line up
        // with the icons.
        ColourSafeMark(entry, {-135, -46}, {690, 46}, 36)->align = Text::Align::Left;
    }
    // The component ties the row to its theme and to the shop. No listener is added to the row
    // here; the item is handed the button instead.
    auto* item = entry->AddComponent<ShopListItem>();
    item->iconID = icon;
    item->shopMgr = shop;
    item->detailViewBtn = row;
    return entry;
}

// A page of icon slots in the detail popup.
void IconPage(GameObject* page, ShopPopup* popup, int first, int count) {
    // Slot names count on across the pages: the second page starts with first = 30, so its slot 0
    // is called Icon31. The slots are appended to popup->temp as they are made, so the pages have
    // to be built in order for a slot's place there to equal its icon number.
    layout::Grid(count, {.centre = {0, 0}, .columns = 5, .pitch = {200, 200}},
                 [&](int i, glm::vec2 at) {
                     // Sprites come from the theme on show when the popup opens.
                     GameObject* slot = ui::Panel(page, "Icon" + std::to_string(first + i + 1),
                                                  {.position = at,
                                                   .size = {kIconSize, kIconSize},
                                                   .color = style::kWhite,
                                                   .raycastTarget = false});
                     popup->temp.emplace_back(slot);
                 });
}

// The detail popup over the whole screen: the title, a page strip, the icons, then Close
// and the Apply button side by side.
GameObject* DetailPopup(GameObject* canvas, Shop* shop, const ColourSafeThemes& colourSafe,
                        PrintPopup* print) {
    // The title is a blank for now, and the popup component gets the text object to fill in. Close
    // does not hide the popup by itself (bCloseHides is false); it goes through the shop, so the
    // shop takes part in every close made with this button.
    layout::Popup popup = layout::MakePopup(canvas, "DetailViewPopup",
                                            {.size = {1060, 1880},
                                             .title = " ",
                                             .color = style::kSheet,
                                             .closeSize = {300, 150},
                                             .bCloseHides = false});
    popup.close->AddListener([shop] { shop->ClosePopup(); });
    // Only x is changed, which keeps the height the popup helper chose. Close, Print and Apply
    // then stand at -340, 0 and 340, and with a width of 300 they have gaps of 40 between them.
    popup.close->gameObject->localPosition.x = -340;
    // Three buttons share the row: their words take a size that fits in every language.
    if (Text* label = popup.close->gameObject->FindChild("Text")->GetComponent<Text>())
        label->fontSize = 50;
    // The component sits on the box, while the function returns the root, which is the object the
    // shop keeps as its detail popup.
    auto* detail = popup.box->AddComponent<ShopPopup>();
    detail->shopMgr = shop;
    detail->iconConfig = &CardIconConfig::Shared();
    detail->titleText = popup.title;
    detail->colourSafe = colourSafe;
    // Between the icons and the buttons.
    detail->colourSafeMark = ColourSafeMark(popup.box, {0, -690}, {900, 64}, 46)->gameObject;

    GameObject* pages[2];
    const glm::vec2 pageSize{1000, 1200};
    // Both pages lie on the same spot and the tab strip below switches between them. Their panels
    // are fully transparent and take no raycasts, so they serve just to group the slots.
    for (int p = 0; p < 2; ++p) {
        pages[p] = ui::Panel(popup.box, "IconPage" + std::to_string(p + 1),
                             {.position = {0, -30},
                              .size = pageSize,
                              .color = Color{1, 1, 1, 0},
                              .raycastTarget = false});
        const int first = p * kIconsPerPage;
        // The minimum cuts the last page short: with 57 icons the first page gets min(30, 57) = 30
        // slots and the second min(30, 27) = 27. With more than 60 icons, two pages would no
        // longer hold them.
        IconPage(pages[p], detail, first,
                 std::min(kIconsPerPage, CardIconConfig::kIconCount - first));
    }
    layout::TabStrip(popup.box, "PageTabs",
                     {.position = {0, 680},
                      .buttonSize = {440, 130},
                      .labels = {TrKey("Icons 1-30"), TrKey("Icons 31-57")},
                      .panels = {pages[0], pages[1]}});

    Button* printBtn = ui::MakeButton(popup.box, "PrintBtn",
                                      {.position = {0, -825},
                                       .size = {300, 150},
                                       .label = Tr("Print"),
                                       .fontSize = 50,
                                       .color = style::kSky});
    // The theme is asked for when the button is tapped, not when the scene is built, because this
    // one popup serves whichever theme is on show.
    printBtn->AddListener([detail, print] { print->Open(detail->GameIconID()); });
    // The same index chooses the look shown at first and, below, the child whose state decides
    // whether a tap counts. Both rely on the button's looks being its first children, in the order
    // of ApplyFaces.
    Button* apply = layout::FaceButton(popup.box, "ApplyBtn",
                                       {.position = {340, -825},
                                        .size = {300, 150},
                                        .fontSize = 50,
                                        .faces = ApplyFaces(),
                                        .shown = shop::kApplyFace});
    detail->button = apply->gameObject;
    // Only the Apply face applies; the Applied face is a label.
    GameObject* applyFace = apply->gameObject->Child(shop::kApplyFace);
    apply->AddListener([detail, applyFace] {
        if (applyFace->ActiveSelf())
            detail->ApplyCharacter();
    });
    return popup.root;
}

// A line of the player's decks' screens, left-aligned or centred.
Text* Line(GameObject* parent, const std::string& name, glm::vec2 at, glm::vec2 size,
           float fontSize, Color color, Text::Align align = Text::Align::Center) {
    // The text starts out unset. Captions get theirs straight from the caller through the returned
    // pointer, while the changing lines are handed to their popup or manager to fill in.
    return ui::Label(
        parent, name,
        {.position = at, .size = size, .fontSize = fontSize, .color = color, .align = align});
}

// The print popup, over every other: the levels, the papers, Print and what came of it.
PrintPopup* PrintSheet(GameObject* canvas) {
    // Builds the popup once for both users: the theme popup and the deck popup receive the
    // returned pointer. As with the other popups, Close goes to the component rather than simply
    // hiding the box.
    layout::Popup popup = layout::MakePopup(
        canvas, "PrintPopup",
        {.size = {940, 1240}, .title = Tr("Print"), .closeSize = {360, 130}, .bCloseHides = false});
    auto* print = popup.box->AddComponent<PrintPopup>();
    // The popup gets its PDF through this function. It captures nothing and looks up the engine
    // and the player's decks on each call, so it works with whatever is there at the time of
    // printing. The result comes back in pdf and fileName, the reason for a failure in why, which
    // may be null.
    print->render = [](GameIcon theme, GameLevel level, PrintPopup::PaperChoice paper,
                       std::vector<uint8_t>& pdf, std::string& fileName, std::string* why) {
        Engine& engine = Engine::Get();
        PlayerDecks* decks = PlayerDecks::Instance();
        // Without a picture reader nothing can be drawn, so the call ends before the renderer runs
        // and leaves pdf and fileName untouched. This must stay ahead of the call below, which
        // dereferences the reader.
        if (!engine.Pictures()) {
            if (why)
                *why = Tr("pictures cannot be read here");
            return false;
        }
        std::string note;
        // Letter maps to Letter, and whatever else the popup may offer becomes A4, so a third
        // paper would need its own case here. If there is no PlayerDecks instance, the renderer is
        // given a null store.
        const bool bMade = DeckPrint::Render(
            theme, level, paper == PrintPopup::PaperChoice::Letter ? Paper::Letter : Paper::A4,
            *engine.Pictures(), engine.GetAssets().Root(), decks ? &decks->Store() : nullptr, pdf,
            fileName, why, &note);
        // The note is separate from the reason for a failure: it goes to the debug log whether or
        // not the PDF was made, and is not passed on to the popup.
        if (!note.empty())
            DebugLog("Print: " + note);
        return bMade;
    };
    print->root = popup.root;
    print->titleText = Line(popup.box, "Name", {0, 440}, {860, 80}, 52, style::kInk);
    print->titleText->bold = true;
    popup.close->AddListener([print] { print->Close(); });
    Line(popup.box, "LevelCaption", {0, 340}, {860, 70}, 40, style::kInk)->text =
        Tr("Level (cards of 5, 6 or 8 pictures)");
    const GameLevel levels[] = {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD};
    // The names run in step with the levels above, entry by entry. TrKey keeps the untranslated
    // word, which names the object (EASYBtn) the same in every language, and Tr translates it for
    // the label.
    const char* levelNames[] = {TrKey("EASY"), TrKey("NORMAL"), TrKey("HARD")};
    for (int i = 0; i < 3; ++i) {
        // The centres come out at -290, 0 and 290; with a width of 270 the gaps are 20.
        Button* b = ui::MakeButton(popup.box, std::string(levelNames[i]) + "Btn",
                                   {.position = {-290.0f + 290.0f * i, 245},
                                    .size = {270, 130},
                                    .label = Tr(levelNames[i]),
                                    .fontSize = 46,
                                    .color = style::kViolet});
        // The level is copied into a constant of this turn of the loop and captured by value,
        // because the listener runs long after the array and the counter are gone.
        const GameLevel level = levels[i];
        b->AddListener([print, level] { print->ChooseLevel(level); });
        // The buttons are appended in the order of the levels array, so a button's place in the
        // list matches its level's place there. The paper buttons below are kept the same way.
        print->levelButtons.emplace_back(b);
    }
    Line(popup.box, "PaperCaption", {0, 120}, {860, 70}, 40, style::kInk)->text = Tr("Paper");
    const PrintPopup::PaperChoice papers[] = {PrintPopup::PaperChoice::A4,
                                              PrintPopup::PaperChoice::Letter};
    const char* paperNames[] = {TrKey("A4"), TrKey("Letter")};
    for (int i = 0; i < 2; ++i) {
        Button* b = ui::MakeButton(popup.box, std::string(paperNames[i]) + "Btn",
                                   {.position = {-160.0f + 320.0f * i, 25},
                                    .size = {300, 130},
                                    .label = Tr(paperNames[i]),
                                    .fontSize = 46,
                                    .color = style::kViolet});
        const PrintPopup::PaperChoice paper = papers[i];
        b->AddListener([print, paper] { print->ChoosePaper(paper); });
        print->paperButtons.emplace_back(b);
    }
    print->status = Line(popup.box, "Status", {0, -135}, {860, 170}, 40, style::kInk);
    print->printButton = ui::MakeButton(popup.box, "PrintNowBtn",
                                        {.position = {0, -320},
                                         .size = {440, 130},
                                         .label = Tr("Print"),
                                         .fontSize = 56,
                                         .color = style::kSky});
    print->printButton->AddListener([print] { print->Print(); });
    return print;
}

// The popup of one of the player's decks.
DeckPopup* DeckSheet(GameObject* canvas, Shop* shop, PrintPopup* print) {
    // Built like the theme popup, with the component on the box and Close routed through it. Four
    // buttons share the bottom row here, at -375, -125, 125 and 375; being 230 wide they have gaps
    // of 20, hence the smaller words.
    layout::Popup popup = layout::MakePopup(canvas, "DeckPopup",
                                            {.size = {1060, 1880},
                                             .title = " ",
                                             .color = style::kSheet,
                                             .closeSize = {230, 130},
                                             .bCloseHides = false});
    auto* deck = popup.box->AddComponent<DeckPopup>();
    deck->root = popup.root;
    deck->titleText = popup.title;
    deck->shopMgr = shop;
    deck->printPopup = print;
    popup.close->AddListener([deck] { deck->Close(); });
    popup.close->gameObject->localPosition.x = -375;
    if (Text* label = popup.close->gameObject->FindChild("Text")->GetComponent<Text>())
        label->fontSize = 40;

    // Takes the label as an untranslated key and translates it here, so callers pass TrKey and not
    // Tr. It holds the popup by reference, which is fine for a helper used while this function
    // runs, but it must not be kept in a listener.
    auto button = [&](const std::string& name, const std::string& label, glm::vec2 at,
                      glm::vec2 size, Color color, float fontSize = 42) {
        return ui::MakeButton(popup.box, name,
                              {.position = at,
                               .size = size,
                               .label = Tr(label),
                               .fontSize = fontSize,
                               .color = color});
    };
    deck->nameField = ui::MakeTextField(popup.box, "NameField",
                                        {.position = {-165, 725},
                                         .size = {640, 120},
                                         .placeholder = Tr("The deck's name"),
                                         .fontSize = 46,
                                         .maxLength = WordTile::kLongestWord});
    button("RenameBtn", TrKey("Rename"), {345, 725}, {330, 120}, style::kViolet)
        ->AddListener([deck] { deck->Rename(); });
    // Submitting the field does the same as the Rename button; the word field further down is
    // paired with Add word in the same way.
    deck->nameField->onSubmit = [deck] { deck->Rename(); };
    deck->counts = Line(popup.box, "Counts", {0, 628}, {1000, 80}, 36, style::kInk);
    deck->lookAlikes =
        Line(popup.box, "LookAlikes", {0, 560}, {1000, 76}, 36, Color::Rgba8(200, 30, 90));
    deck->message = Line(popup.box, "Message", {0, 478}, {1000, 76}, 36, style::kInk);

    GameObject* pages[2];
    for (int p = 0; p < 2; ++p) {
        pages[p] = ui::Panel(popup.box, "SymbolPage" + std::to_string(p + 1),
                             {.position = {0, -40},
                              .size = {1000, 760},
                              .color = Color{1, 1, 1, 0},
                              .raycastTarget = false});
        const int first = p * kIconsPerPage;
        // The same cut as for the theme icons, measured against the most symbols a deck may hold.
        // A slot is made for each possible symbol up front, however few the deck has.
        const int count = std::min(kIconsPerPage, DeckImport::kMostSymbols - first);
        layout::Grid(
            count, {.centre = {0, 0}, .columns = 6, .pitch = {150, 148}}, [&](int i, glm::vec2 at) {
                // The index counts across both pages: slot 0 of the second page is 30 and is
                // called Symbol31. Slots are appended in that same order, so the number passed to
                // SelectSlot is also the slot's place in deck->slots.
                const int index = first + i;
                Button* slot = ui::MakeButton(pages[p], "Symbol" + std::to_string(index + 1),
                                              {.position = at,
                                               .size = {140, 140},
                                               .color = Color::Rgba8(255, 255, 255, 140),
                                               .radius = 20});
                slot->AddListener([deck, index] { deck->SelectSlot(index); });
                deck->slots.emplace_back(slot->gameObject);
            });
        // As the strip will show them, already before its first frame: the popup may open
        // in the frame a picture is dropped, and be touched in the next.
        pages[p]->SetActive(p == 0);
    }
    layout::TabStrip(popup.box, "SymbolTabs",
                     {.position = {0, 385},
                      .buttonSize = {440, 110},
                      .fontSize = 44,
                      .labels = {TrKey("Symbols 1-30"), TrKey("31-57")},
                      .panels = {pages[0], pages[1]}});

    deck->wordField = ui::MakeTextField(popup.box, "WordField",
                                        {.position = {-165, -490},
                                         .size = {640, 120},
                                         .placeholder = Tr("Type a word"),
                                         .fontSize = 46,
                                         .maxLength = WordTile::kLongestWord});
    deck->wordField->onSubmit = [deck] { deck->AddWord(); };
    button("AddWordBtn", TrKey("Add word"), {345, -490}, {330, 120}, style::kViolet)
        ->AddListener([deck] { deck->AddWord(); });
    button("AddPicturesBtn", TrKey("Add pictures"), {-245, -640}, {470, 120}, style::kTeal)
        ->AddListener([deck] { deck->PickPictures(); });
    deck->removeButton =
        button("RemoveBtn", TrKey("Remove"), {245, -640}, {470, 120}, style::kPink);
    deck->removeButton->AddListener([deck] { deck->RemoveSelected(); });
    // Delete and Apply hand their text objects to the popup as well, so that it can reach the
    // words on them; the label is found by the child name "Text".
    Button* del = button("DeleteBtn", TrKey("Delete"), {-125, -835}, {230, 130}, style::kPink, 40);
    del->AddListener([deck] { deck->Delete(); });
    deck->deleteLabel = del->gameObject->FindChild("Text")->GetComponent<Text>();
    button("DeckPrintBtn", TrKey("Print"), {125, -835}, {230, 130}, style::kSky, 40)
        ->AddListener([deck] { deck->Print(); });
    Button* apply =
        button("DeckApplyBtn", TrKey("Apply"), {375, -835}, {230, 130}, style::kViolet, 40);
    apply->AddListener([deck] { deck->Apply(); });
    deck->applyLabel = apply->gameObject->FindChild("Text")->GetComponent<Text>();
    return deck;
}

// The My decks page: a name field and Make, a line for what went wrong, a row for each deck
// and a hint; its manager lies outside it, so dropped pictures are taken on every page.
GameObject* DecksPage(GameObject* canvas, Engine& engine, MyDecks** manager) {
    // Returns the page for the tab strip and passes the manager back through the pointer, since
    // the deck popup it needs is built later and attached by the caller.
    GameObject* page = ui::Panel(canvas, "MyDecksPage",
                                 {.position = {0, -170},
                                  .size = {1000, 1480},
                                  .color = Color{1, 1, 1, 0},
                                  .raycastTarget = false});
    auto* decks = engine.CreateObject("DeckManager")->AddComponent<MyDecks>();
    *manager = decks;
    GameObject* bar = layout::Card(page, "NewDeck", {.position = {0, 630}, .size = {1000, 170}});
    decks->newName = ui::MakeTextField(bar, "NewDeckName",
                                       {.position = {-165, 0},
                                        .size = {620, 126},
                                        .placeholder = Tr("A new deck's name"),
                                        .fontSize = 46,
                                        .maxLength = WordTile::kLongestWord});
    ui::MakeButton(bar, "NewDeckBtn",
                   {.position = {330, 0},
                    .size = {300, 126},
                    .label = Tr("Make"),
                    .fontSize = 48,
                    .color = style::kViolet})
        ->AddListener([decks] { decks->MakeDeck(); });
    decks->message = Line(page, "Message", {0, 500}, {1000, 70}, 38, style::kWhite);
    // Rows are built for the largest number of decks allowed, not for the decks that exist. Row i
    // reports its own number to OpenRow and sits at the same place in decks->rows, so the two must
    // stay in step. At 150 high and 164 apart, the rows have gaps of 14.
    layout::Column(MyDecks::kMostDecks, {.centreY = 20, .pitch = 164}, [&](int i, glm::vec2 at) {
        Button* row = ui::MakeButton(page, "DeckRow" + std::to_string(i + 1),
                                     {.position = at, .size = {1000, 150}, .color = style::kPanel});
        Line(row->gameObject, "Title", {-20, 28}, {920, 70}, 48, style::kInk, Text::Align::Left)
            ->bold = true;
        Line(row->gameObject, "Info", {-20, -36}, {920, 56}, 40, Color::Rgba8(90, 80, 120),
             Text::Align::Left);
        row->AddListener([decks, i] { decks->OpenRow(i); });
        decks->rows.emplace_back(row->gameObject);
    });
    decks->hint = Line(page, "Hint", {0, -560}, {940, 130}, 40, style::kWhite);
    decks->hint->shadow = true;
    return page;
}

}  // namespace

// Builds the screen from the back to the front: background, title and Back, the three tab pages,
// their strip, then the popups. When the scene is loaded through its registered builder, a game
// manager is sure to exist by now, as AfterTitle checks for it first.
void BuildShopScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");
    // The manager lies outside the list, which the shop rearranges.
    auto* shop = engine.CreateObject("ShopManager")->AddComponent<Shop>();

    ui::Label(canvas, "Title",
              {.position = {90, 840},
               .size = {700, 130},
               .text = Tr("Themes"),
               .fontSize = 90,
               .color = style::kWhite,
               .bold = true,
               .shadow = true});
    // The button is handed to the shop without a listener being added here.
    shop->backButton = ui::MakeButton(canvas, "BackBtn",
                                      {.position = {-390, 840},
                                       .size = {260, 130},
                                       .label = Tr("< Back"),
                                       .fontSize = 52,
                                       .color = style::kWhite,
                                       .textColor = style::kViolet});

    // Default first, then the eight others in theme order: the places the shop keeps.
    GameObject* list = ui::Panel(canvas, "MyList",
                                 {.position = {0, -170},
                                  .size = {1000, 1480},
                                  .color = Color{1, 1, 1, 0},
                                  .raycastTarget = false});
    shop->MyList = list;
    // Read once and used for both the list and the detail popup, so that the mark in a row and the
    // one in the popup rest on the same data.
    const ColourSafeThemes colourSafe = ColourSafeThemes::Read(engine.GetAssets());
    // Runs through the themes by number, so a theme's place in itemList is its GameIcon value as
    // the list is filled. Nine rows, 164 apart and 150 high, take 8 x 164 + 150 = 1462 of the
    // list's 1480.
    layout::Column(kGameIconCount, {.pitch = 164}, [&](int theme, glm::vec2 at) {
        shop->itemList.emplace_back(
            ThemeEntry(list, shop, theme, at, colourSafe.IsSafe(static_cast<GameIcon>(theme))));
    });

    GameObject* about =
        layout::Card(canvas, "AboutPage", {.position = {0, -170}, .size = {940, 700}});
    // A heading over one paragraph that wraps in its box, so that a translation breaks its
    // lines where its own words fall.
    ui::Label(about, "Text",
              {.position = {0, 180},
               .size = {860, 80},
               .text = Tr("Every theme is free."),
               .fontSize = 50,
               .color = style::kInk,
               .bold = true});
    ui::Label(about, "Text",
              {.position = {0, -45},
               .size = {860, 360},
               .text = Tr("Tap a theme to see all 57 of its pictures, then Apply it: your next "
                          "game deals its cards with them."),
               .fontSize = 50,
               .color = style::kInk});
    MyDecks* decks = nullptr;
    // Fills in decks, which is null until this call returns; the popup is attached to it further
    // down.
    GameObject* decksPage = DecksPage(canvas, engine, &decks);
    // Labels and panels are paired by position. Three tabs of 310 with two gaps of 15 come to 960,
    // which stays within the 1000 wide pages.
    layout::TabStrip(canvas, "ShopTabs",
                     {.position = {0, 670},
                      .buttonSize = {310, 130},
                      .gap = 15,
                      .fontSize = 46,
                      .labels = {TrKey("Themes"), TrKey("My decks"), TrKey("About")},
                      .panels = {list, decksPage, about}});
    // The popups, in the order they stack: a theme's or a deck's, and printing over both.
    PrintPopup* print = PrintSheet(canvas);
    shop->detailViewPopup = DetailPopup(canvas, shop, colourSafe, print);
    decks->popup = DeckSheet(canvas, shop, print);
    // Being made first, the print popup would lie under the two others, so its root is moved to
    // the end of the canvas once they exist. A popup added to the canvas after this line would
    // cover it.
    print->root->SetAsLastSibling();
}

}  // namespace om
