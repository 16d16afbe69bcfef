#include "scenes/StageLayout.h"

#include "core/CardLayout.h"
#include "frontend/ParticleAutoDestroy.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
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

void PausePanel(Engine& engine, GameObject* canvas, StageController* controller) {
    GameObject* panel =
        ui::Panel(canvas, "PausePanel", {.size = ui::kCanvasSize, .color = style::kShade});
    controller->pausePanel = panel;
    GameObject* buttons = engine.CreateObject("PauseButtons", panel);
    auto* pause = buttons->AddComponent<Pause>();
    layout::Card(buttons, "Box", {.size = {780, 880}, .radius = 56});
    ui::Label(buttons, "Title",
              {.position = {0, 300},
               .size = {700, 130},
               .text = Tr("Paused"),
               .fontSize = 96,
               .color = style::kInk,
               .bold = true});
    struct Choice {
        const char* name;
        const char* label;
        Color color;
        void (Pause::*action)();
    };
    const Choice choices[] = {{"ResumeBtn", TrKey("Resume"), style::kViolet, &Pause::Resume},
                              {"RestartBtn", TrKey("Restart"), style::kOrange, &Pause::Restart},
                              {"MenuBtn", TrKey("Menu"), style::kTeal, &Pause::Menu}};
    layout::Column(3, {.centreY = -90, .pitch = 200}, [&](int i, glm::vec2 at) {
        const Choice& c = choices[i];
        ui::MakeButton(buttons, c.name,
                       {.position = at,
                        .size = {600, 160},
                        .label = Tr(c.label),
                        .fontSize = 64,
                        .color = c.color})
            ->AddListener([pause, action = c.action] { (pause->*action)(); });
    });
    panel->SetActive(false);
}

GameObject* SideContainer(Engine& engine, const std::string& name, float y, const StageSide& side) {
    GameObject* c = Container(engine, name, y, side.tag);
    if (side.facing == SideFacing::Top)
        c->Rotate({0, 0, 180});
    return c;
}

Text* SideCounter(GameObject* canvas, const std::string& name, const StageSide& side) {
    if (side.caption.empty())
        return nullptr;
    return layout::Counter(canvas, name,
                           {.position = side.counterAt,
                            .caption = side.caption,
                            .turnDegrees = side.facing == SideFacing::Top ? 180.0f : 0.0f});
}
}  // namespace

StageDescription ClassicStage() {
    return {.player = {.tag = "Player", .caption = Tr("YOU"), .counterAt = {-420, -640}},
            .other = {.tag = "Com", .caption = Tr("COM"), .counterAt = {-420, 700}}};
}

StageDescription ComboStage() {
    // The top pile stays empty: no one takes cards onto it.
    return {.player = {.tag = "Player"},
            .other = {},
            .deckCaption = "",
            .bComboText = true,
            .bCountdown = true};
}

StageDescription MultiStage() {
    // TRANSLATORS: the counters of player one and player two, a letter and a digit each.
    return {.player = {.tag = "Player1", .caption = Tr("P1"), .counterAt = {-420, -640}},
            .other = {.tag = "Player2",
                      .caption = Tr("P2"),
                      .counterAt = {420, 640},
                      .facing = SideFacing::Top},
            .bComboText = false};
}

StageLayout BuildStage(Engine& engine, StageController* controller,
                       const StageDescription& description) {
    StageLayout parts;
    style::MainCamera(engine);

    GameObject* table = engine.CreateObject("Table");
    auto* bg = table->AddComponent<SpriteRenderer>();
    // 5.625 world units wide, as the canvas's 1080 units are.
    bg->sprite = style::WholeTexture("gen:bg_table", style::kBackgroundWidth,
                                     style::kBackgroundHeight, style::kBackgroundWidth / 5.625f);
    bg->sortingOrder = -100;

    controller->enemyContainer =
        SideContainer(engine, "EnemyContainer", kEnemyY, description.other);
    controller->dummyContainer = Container(engine, "DummyContainer", kCentreY, "Dummy");
    controller->playerContainer =
        SideContainer(engine, "PlayerContainer", kPlayerY, description.player);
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
    parts.canvas = canvas;
    controller->enemyCardCntText = SideCounter(canvas, "EnemyCardCnt", description.other);
    controller->playerCardCntText = SideCounter(canvas, "PlayerCardCnt", description.player);
    if (!description.deckCaption.empty()) {
        controller->dummyCardCntText = layout::Counter(
            canvas, "DummyCardCnt", {.position = {420, 10}, .caption = description.deckCaption});
    }

    if (description.bCountdown) {
        // The countdown takes the top of the table, where no pile lies in that mode.
        parts.countTimeBar = ui::MakeSlider(canvas, "CountTimeBar",
                                            {.position = {0, 620},
                                             .size = {820, 60},
                                             .background = Color::Rgba8(0, 0, 0, 90),
                                             .fill = Color::Rgba8(255, 214, 64)});
        parts.countTimeText = ui::Label(canvas, "CountTimeText",
                                        {.position = {0, 730},
                                         .size = {400, 120},
                                         .fontSize = 96,
                                         .color = style::kWhite,
                                         .bold = true,
                                         .shadow = true});
    }

    if (description.bComboText) {
        Text* combo = ui::Label(canvas, "ComboText",
                                {.position = {0, StageController::kComboTextRestY},
                                 .size = {900, 170},
                                 .fontSize = 120,
                                 .color = Color::Rgba8(255, 196, 0),
                                 .bold = true,
                                 .shadow = true,
                                 .richText = true,
                                 .outline = true});
        combo->gameObject->SetActive(false);
        controller->comboText = combo->gameObject;
    }

    controller->pauseButton = ui::MakeButton(canvas, "PauseBtn",
                                             {.position = {440, 850},
                                              .size = {130, 130},
                                              // TRANSLATORS: the pause button's two bars.
                                              .label = Tr("II"),
                                              .fontSize = 60,
                                              .color = Color::Rgba8(0, 0, 0, 90)});
    PausePanel(engine, canvas, controller);

    parts.stage = controller->gameObject;
    return parts;
}

}  // namespace om
