// The main menu: mode panel, level panel, the four sub buttons, the tutorial button and
// the first-run overlay.
#include <cmath>

#include "core/CardIconConfig.h"
#include "frontend/MenuUIManager.h"
#include "platform/AnimationPlayer.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/UiFactory.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"

namespace om {

namespace {
// A big two-line choice button: a title and a short hint.
Button* ChoiceButton(GameObject* parent, const std::string& name, float y, const std::string& title,
                     const std::string& hint, Color color) {
    Button* b = ui::MakeButton(parent, name, {0, y}, {780, 210}, "", 0, color);
    Text* t = ui::Label(b->gameObject, "Text", {0, 28}, {740, 100}, title, 76, style::kWhite,
                        Text::Align::Center, true);
    t->shadow = true;
    ui::Label(b->gameObject, "Hint", {0, -52}, {740, 60}, hint, 40,
              Color::Rgba8(255, 255, 255, 220));
    return b;
}

// A square button with a picture from the default theme and a caption under it.
Button* SubButton(GameObject* parent, const std::string& name, float x, int icon,
                  const std::string& caption) {
    Button* b = ui::MakeButton(parent, name, {x, -800}, {210, 210}, "", 0,
                               Color::Rgba8(255, 255, 255, 235));
    GameObject* pic = ui::Panel(b->gameObject, "Icon", {0, 22}, {120, 120}, Color{});
    auto* img = pic->GetComponent<Image>();
    img->sprite = CardIconConfig::AtlasSprite(0, icon);
    img->raycastTarget = false;
    ui::Label(b->gameObject, "Text", {0, -70}, {200, 50}, caption, 36, style::kInk,
              Text::Align::Center, true);
    return b;
}
}  // namespace

void BuildMenuScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_menu");

    GameObject* logo = ui::Panel(canvas, "Logo", {0, 760}, {700, 300}, Color{});
    logo->GetComponent<Image>()->sprite = style::WholeTexture("ui/logo.png", 0, 0);
    logo->GetComponent<Image>()->raycastTarget = false;

    auto* menu = engine.CreateObject("MenuUIManager")->AddComponent<MenuUIManager>();

    GameObject* modes = ui::Panel(canvas, "ModePanel", {0, -40}, {1080, 900}, Color{1, 1, 1, 0});
    modes->GetComponent<Image>()->raycastTarget = false;
    menu->modePannel = modes->GetComponent<Image>();
    menu->classicMode = ChoiceButton(modes, "ClassicModeBtn", 270, "Classic",
                                     "Race the computer to the match", style::kViolet);
    menu->comboMode = ChoiceButton(modes, "ComboModeBtn", 0, "Combo",
                                   "Keep the clock from running out", style::kPink);
    menu->multiMode =
        ChoiceButton(modes, "MultiModeBtn", -270, "Multi", "Two players, one screen", style::kTeal);

    GameObject* levels =
        ui::Panel(canvas, "LevelPanel", {1096, -40}, {1080, 900}, Color{1, 1, 1, 0});
    levels->GetComponent<Image>()->raycastTarget = false;
    menu->levlePannel = levels->GetComponent<Image>();
    menu->easyMode = ChoiceButton(levels, "EasyLevelBtn", 270, "EASY", "21 cards, 5 pictures each",
                                  Color::Rgba8(46, 190, 90));
    menu->nomalMode = ChoiceButton(levels, "NormalLevelBtn", 0, "NORMAL",
                                   "31 cards, 6 pictures each", style::kOrange);
    menu->hardMode = ChoiceButton(levels, "HardLevelBtn", -270, "HARD", "57 cards, 8 pictures each",
                                  Color::Rgba8(230, 60, 80));

    // The back button waits above the top edge and drops in with the level panel.
    GameObject* backHolder = engine.CreateObject("BackHolder", canvas);
    backHolder->localPosition = {-350, 700, 0};
    menu->backBtn = ui::MakeButton(backHolder, "BackBtn", {0, 335}, {280, 120}, "< Back", 52,
                                   Color::Rgba8(255, 255, 255, 60));

    menu->recordBtn = SubButton(canvas, "RecordBtn", -390, 12, "Records");
    menu->rankBtn = SubButton(canvas, "RankBtn", -130, 19, "Ranks");
    menu->shopBtn = SubButton(canvas, "ShopBtn", 130, 54, "Themes");
    menu->settingBtn = SubButton(canvas, "SettingBtn", 390, 51, "Settings");

    // The first-run overlay, with the guide text and the mode explanation on it.
    GameObject* overlay =
        ui::Panel(canvas, "TutorialPanel", {0, 0}, {1080, 1920}, Color::Rgba8(16, 8, 40, 190));
    menu->tutorialPanel = overlay;
    // The guide text runs in the free band between the logo and the mode buttons. Each slide
    // starts it at local (-1216, 0), so its holder gives the height.
    GameObject* guideBand = engine.CreateObject("GuideBand", overlay);
    guideBand->localPosition = {0, 470, 0};
    menu->tutorialText = ui::Label(guideBand, "TutorialText", {-1216, 0}, {1000, 120}, "", 64,
                                   style::kWhite, Text::Align::Center, true);
    menu->tutorialText->shadow = true;
    // The explanation covers the mode buttons whole: the overlay fades out beneath it.
    GameObject* explain = ui::Panel(overlay, "TutorialModeExplain", {0, -40}, {960, 800},
                                    style::kWhite, Image::Shape::RoundRect, 48);
    ui::Label(explain, "Title", {0, 310}, {880, 100}, "Three ways to play", 64, style::kInk,
              Text::Align::Center, true);
    struct Mode {
        const char* name;
        const char* text;
        Color color;
    };
    const Mode explained[] = {
        {"Classic", "Beat the computer to the matching picture.", style::kViolet},
        {"Combo", "Every match refills the clock. Keep it going!", style::kPink},
        {"Multi", "Two players race on one screen.", style::kTeal}};
    float y = 150;
    for (const Mode& m : explained) {
        ui::Label(explain, "ModeName", {0, y}, {860, 80}, m.name, 60, m.color, Text::Align::Left,
                  true);
        ui::Label(explain, "ModeText", {0, y - 80}, {860, 80}, m.text, 44, style::kInk,
                  Text::Align::Left);
        y -= 200;
    }
    explain->SetActive(false);
    menu->tutorialModeExplain = explain;

    // The tutorial button sits above the overlay so that it can always be pressed.
    Button* tutorial = ui::MakeButton(canvas, "TutorialBtn", {0, -560}, {520, 140}, "Tutorial", 60,
                                      style::kWhite, style::kViolet);
    auto* bounce = tutorial->gameObject->AddComponent<AnimationPlayer>();
    bounce->AddClip("ButtonBounce", 0.7f, [](GameObject& o, float t) {
        float s = 1.0f + 0.09f * std::abs(std::sin(t / 0.7f * 3.14159265f));
        o.localScale = glm::vec3(s, s, 1);
    });
    menu->tutorialMode = tutorial;
    menu->tutorialBtn = tutorial->gameObject;

    GameObject* templates = engine.CreateObject("Templates", canvas);
    templates->SetActive(false);
    GameObject* hand = ui::Panel(templates, "TutorialHand", {0, 0}, {170, 170}, Color{});
    hand->GetComponent<Image>()->sprite = style::WholeTexture("ui/hand.png", 128, 128);
    hand->GetComponent<Image>()->raycastTarget = false;
    menu->tutorialHand = hand;
}

}  // namespace om
