// The theme shop: a Themes tab with the nine themes, one entry each, and an About tab; an
// entry opens the theme's detail popup with all of its icons on two pages and the button
// that applies it.
#include <algorithm>
#include <string>

#include "core/CardIconConfig.h"
#include "core/GameEnums.h"
#include "frontend/TabPanel.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"
#include "scenes/TabStrip.h"
#include "themes/ColourSafeThemes.h"
#include "themes/Shop.h"
#include "themes/ShopFaces.h"
#include "themes/ShopListItem.h"
#include "themes/ShopPopup.h"

namespace om {

namespace {

constexpr int kIconsPerPage = 30;  // 5 columns x 6 rows of icons big enough to tell apart
constexpr float kIconSize = 192;   // 96 px on a 540 x 960 phone
constexpr Color kApplied = Color::Rgba8(168, 168, 168);

// The three looks of an entry's and of the popup's button, in the order the shop expects.
std::vector<layout::Face> ApplyFaces() {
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
    return ui::Label(parent, "ColourSafe",
                     {.position = at,
                      .size = size,
                      .text = Tr("Colour-blind safe"),
                      .fontSize = fontSize,
                      .color = Color::Rgba8(0, 128, 118),
                      .bold = true,
                      .bShrinkToFit = true});
}

GameObject* ThemeEntry(GameObject* list, Shop* shop, int theme, glm::vec2 at, bool bColourSafe) {
    const auto icon = static_cast<GameIcon>(theme);
    const std::string title = ShopPopup::ThemeTitle(icon);
    std::string name = title;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    Button* row = ui::MakeButton(list, name + "Entry",
                                 {.position = at, .size = {1000, 150}, .color = style::kPanel});
    GameObject* entry = row->gameObject;
    for (const layout::Face& f : ApplyFaces()) {
        GameObject* face = ui::Panel(entry, f.name,
                                     {.position = {345, 0},
                                      .size = {270, 110},
                                      .color = f.color,
                                      .shape = Image::Shape::RoundRect,
                                      .radius = 34,
                                      .raycastTarget = false});
        if (!f.label.empty()) {
            ui::Label(face, "Text",
                      {.size = {270, 110},
                       .text = f.label,
                       .fontSize = 46,
                       .color = f.textColor,
                       .bold = true});
        }
        face->SetActive(false);
    }
    // Icons 14, 29 and 32 differ in every theme, and no two themes share any of them there:
    // two animal themes begin with the same pictures.
    const int preview[] = {14, 29, 32};
    // A marked theme's icons and title move up over the mark, which runs under both.
    const float y = bColourSafe ? 20.0f : 0.0f;
    const float iconSize = bColourSafe ? 84.0f : 100.0f;
    for (int k = 0; k < 3; ++k) {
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
        ColourSafeMark(entry, {-135, -46}, {690, 46}, 36)->align = Text::Align::Left;
    }
    auto* item = entry->AddComponent<ShopListItem>();
    item->iconID = icon;
    item->shopMgr = shop;
    item->detailViewBtn = row;
    return entry;
}

// A page of icon slots in the detail popup.
void IconPage(GameObject* page, ShopPopup* popup, int first, int count) {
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
GameObject* DetailPopup(GameObject* canvas, Shop* shop, const ColourSafeThemes& colourSafe) {
    layout::Popup popup = layout::MakePopup(canvas, "DetailViewPopup",
                                            {.size = {1060, 1880},
                                             .title = " ",
                                             .color = style::kSheet,
                                             .closeSize = {440, 150},
                                             .bCloseHides = false});
    popup.close->AddListener([shop] { shop->ClosePopup(); });
    popup.close->gameObject->localPosition.x = -250;
    auto* detail = popup.box->AddComponent<ShopPopup>();
    detail->shopMgr = shop;
    detail->iconConfig = &CardIconConfig::Shared();
    detail->titleText = popup.title;
    detail->colourSafe = colourSafe;
    // Between the icons and the buttons.
    detail->colourSafeMark = ColourSafeMark(popup.box, {0, -690}, {900, 64}, 46)->gameObject;

    GameObject* pages[2];
    const glm::vec2 pageSize{1000, 1200};
    for (int p = 0; p < 2; ++p) {
        pages[p] = ui::Panel(popup.box, "IconPage" + std::to_string(p + 1),
                             {.position = {0, -30},
                              .size = pageSize,
                              .color = Color{1, 1, 1, 0},
                              .raycastTarget = false});
        const int first = p * kIconsPerPage;
        IconPage(pages[p], detail, first,
                 std::min(kIconsPerPage, CardIconConfig::kIconCount - first));
    }
    layout::TabStrip(popup.box, "PageTabs",
                     {.position = {0, 680},
                      .buttonSize = {440, 130},
                      .labels = {TrKey("Icons 1-30"), TrKey("Icons 31-57")},
                      .panels = {pages[0], pages[1]}});

    Button* apply = layout::FaceButton(popup.box, "ApplyBtn",
                                       {.position = {250, -825},
                                        .size = {440, 150},
                                        .fontSize = 56,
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

}  // namespace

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
    const ColourSafeThemes colourSafe = ColourSafeThemes::Read(engine.GetAssets());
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
    layout::TabStrip(canvas, "ShopTabs",
                     {.position = {0, 670},
                      .labels = {TrKey("Themes"), TrKey("About")},
                      .panels = {list, about}});

    shop->detailViewPopup = DetailPopup(canvas, shop, colourSafe);
}

}  // namespace om
