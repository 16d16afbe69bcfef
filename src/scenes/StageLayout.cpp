#include "scenes/StageLayout.h"

#include "core/CardLayout.h"
#include "frontend/ParticleAutoDestroy.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/ParticleSystem.h"
#include "platform/SpriteRenderer.h"
#include "platform/UiFactory.h"
#include "scenes/Style.h"
#include "stage/Pause.h"
#include "stage/StageController.h"

namespace om {

namespace {
constexpr float kEnemyY = 3.35f;
constexpr float kCentreY = 0.05f;
constexpr float kPlayerY = -3.3f;

GameObject* Container(Engine& engine, const std::string& name, float y, const std::string& tag) {
    GameObject* c = engine.CreateObject(name);
    c->localPosition = {0, y, 0};
    c->tag = tag;
    CardLayout::BuildContainerChildren(c);
    return c;
}

GameObject* SpriteTemplate(Engine& engine, GameObject* holder, const std::string& name,
                           const std::string& tag, const Sprite& sprite, int order) {
    GameObject* o = engine.CreateObject(name, holder);
    o->tag = tag;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return o;
}

// A caption over a big number, beside a pile.
Text* Counter(GameObject* canvas, const std::string& name, glm::vec2 at,
              const std::string& caption) {
    GameObject* box = ui::Panel(canvas, name + "Box", at, {210, 190}, Color::Rgba8(0, 0, 0, 70),
                                Image::Shape::RoundRect, 36);
    box->GetComponent<Image>()->raycastTarget = false;
    ui::Label(box, "Caption", {0, 50}, {200, 60}, caption, 38, Color::Rgba8(255, 255, 255, 220),
              Text::Align::Center, true);
    Text* count = ui::Label(box, name, {0, -28}, {200, 100}, "0", 84, style::kWhite,
                            Text::Align::Center, true);
    count->shadow = true;
    return count;
}

void PausePanel(Engine& engine, GameObject* canvas, StageController* controller) {
    GameObject* panel = ui::Panel(canvas, "PausePanel", {0, 0}, {1080, 1920}, style::kShade);
    controller->pausePanel = panel;
    GameObject* buttons = engine.CreateObject("PauseButtons", panel);
    auto* pause = buttons->AddComponent<Pause>();
    ui::Panel(buttons, "Box", {0, 0}, {780, 880}, style::kPanel, Image::Shape::RoundRect, 56);
    ui::Label(buttons, "Title", {0, 300}, {700, 130}, "Paused", 96, style::kInk,
              Text::Align::Center, true);
    ui::MakeButton(buttons, "ResumeBtn", {0, 110}, {600, 160}, "Resume", 64, style::kViolet)
        ->AddListener([pause] { pause->Resume(); });
    ui::MakeButton(buttons, "RestartBtn", {0, -90}, {600, 160}, "Restart", 64, style::kOrange)
        ->AddListener([pause] { pause->Restart(); });
    ui::MakeButton(buttons, "MenuBtn", {0, -290}, {600, 160}, "Menu", 64, style::kTeal)
        ->AddListener([pause] { pause->Menu(); });
    panel->SetActive(false);
}
}  // namespace

StageLayout BuildStage(Engine& engine, StageController* controller, const std::string& playerTag,
                       const std::string& enemyTag, const std::string& enemyCaption) {
    StageLayout layout;
    style::MainCamera(engine);

    GameObject* table = engine.CreateObject("Table");
    auto* bg = table->AddComponent<SpriteRenderer>();
    bg->sprite = style::WholeTexture("gen:bg_table", 270, 480, 48);
    bg->sortingOrder = -100;

    controller->enemyContainer = Container(engine, "EnemyContainer", kEnemyY, enemyTag);
    controller->dummyContainer = Container(engine, "DummyContainer", kCentreY, "Dummy");
    controller->playerContainer = Container(engine, "PlayerContainer", kPlayerY, playerTag);
    engine.CreateObject("Tutorial");

    GameObject* templates = engine.CreateObject("Templates");
    templates->SetActive(false);
    controller->iconTemplate = CardLayout::BuildIconTemplate(templates);
    controller->cardBackTemplate = CardLayout::BuildCardBackTemplate(templates);
    controller->touchGuide = SpriteTemplate(engine, templates, "TouchGuide", "TouchGuide",
                                            style::WholeTexture("gen:ring", 128, 128, 125), 300);
    controller->tutorialHand =
        SpriteTemplate(engine, templates, "TutorialHandMark", "TutorialHand",
                       style::WholeTexture("ui/hand.png", 128, 128, 150), 301);
    GameObject* effect = engine.CreateObject("TouchEffect", templates);
    effect->AddComponent<ParticleSystem>();
    effect->AddComponent<ParticleAutoDestroy>();
    controller->touchEffect = effect;

    GameObject* canvas = ui::Canvas("Canvas");
    layout.canvas = canvas;
    controller->enemyCardCntText = Counter(canvas, "EnemyCardCnt", {-420, 700}, enemyCaption);
    controller->playerCardCntText = Counter(canvas, "PlayerCardCnt", {-420, -640}, "YOU");
    controller->dummyCardCntText = Counter(canvas, "DummyCardCnt", {420, 10}, "DECK");

    Text* combo = ui::Label(canvas, "ComboText", {0, -600}, {900, 170}, "", 120,
                            Color::Rgba8(255, 226, 70), Text::Align::Center, true);
    combo->richText = true;
    combo->shadow = true;
    combo->gameObject->SetActive(false);
    controller->comboText = combo->gameObject;

    controller->pauseButton = ui::MakeButton(canvas, "PauseBtn", {440, 850}, {130, 130}, "II", 60,
                                             Color::Rgba8(0, 0, 0, 90));
    PausePanel(engine, canvas, controller);

    layout.stage = controller->gameObject;
    return layout;
}

}  // namespace om
