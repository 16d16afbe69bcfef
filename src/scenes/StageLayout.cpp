/*
 * Turns a StageDescription, which one of the three mode functions supplies, into the scene objects
 * of a table. BuildStage works in a fixed order: the piles first, then the lock marks that copy
 * the piles' placing, then the templates under a switched-off holder, and last the canvas with its
 * texts and buttons. What the controller works with is written into its fields along the way; what
 * only the mode's scene needs goes back in the returned StageLayout. An empty caption, a player
 * number of 0 or an unset pileAt in the description means leaving a part out or using the usual
 * place.
 */
#include "scenes/StageLayout.h"

#include <cmath>
#include <utility>
#include <vector>

#include "core/CardLayout.h"
#include "core/PlayerSettings.h"
#include "frontend/ParticleAutoDestroy.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"
#include "scenes/Layout.h"
#include "scenes/Style.h"
#include "stage/LockMark.h"
#include "stage/Pause.h"
#include "stage/StageController.h"
#include "stage/TakeMark.h"

namespace om {

namespace {
// World heights of the top and bottom piles when a side leaves pileAt unset. With the background
// 10 units tall, its top edge is at 5: the lock ring reaches 3.35 + 1.55 + 0.08 for half a dot =
// 4.98, so there is hardly room to move a pile outwards.
constexpr float kEnemyY = 3.35f;
constexpr float kPlayerY = -3.3f;
// Above every card a pile can hold (each takes two orders) and below the tutorial's marks.
constexpr int kLockOrder = 200;
// On the white rim of the card, inside its edge, so that a pile at the screen's edge keeps
// its whole ring.
constexpr float kLockRingRadius = 1.55f;
// The width of a dot in world units at a pile scale of 1.
constexpr float kLockDotSize = 0.16f;
// Three or four players: every card at this size, the top and bottom piles at the edges and
// the left and right piles on the diagonal, at (-x, x) and (x, -x).
constexpr float kCrowdedCardScale = 0.68f;
constexpr float kCrowdedEdgeY = 3.7f;
constexpr float kCrowdedSideX = 1.62f;

// Created without a parent, so the position is in world units. Only the height is set here;
// callers whose pile lies off the middle set x afterwards.
GameObject* Container(Engine& engine, const std::string& name, float y, const std::string& tag) {
    GameObject* c = engine.CreateObject(name);
    c->localPosition = {0, y, 0};
    c->tag = tag;
    CardLayout::BuildContainerChildren(c);
    return c;
}

// Makes a child of the holder with one sprite. The holder's active state decides whether the
// template shows, so nothing is switched off here.
GameObject* SpriteTemplate(Engine& engine, GameObject* holder, const std::string& name,
                           const std::string& tag, const Sprite& sprite, int order) {
    GameObject* o = engine.CreateObject(name, holder);
    o->tag = tag;
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = sprite;
    sr->sortingOrder = order;
    return o;
}

// Builds the panel, gives it to the controller and leaves it hidden. The Pause component sits on
// the same object that holds the buttons, and each button calls one of its methods.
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
    // The label is kept as an untranslated key and goes through Tr only when its button is made;
    // the name stays the same in every language.
    struct Choice {
        const char* name;
        const char* label;
        Color color;
        void (Pause::*action)();
    };
    const Choice choices[] = {{"ResumeBtn", TrKey("Resume"), style::kViolet, &Pause::Resume},
                              {"RestartBtn", TrKey("Restart"), style::kOrange, &Pause::Restart},
                              {"MenuBtn", TrKey("Menu"), style::kTeal, &Pause::Menu}};
    // The 3 must equal the number of rows in choices, because i indexes that array without a
    // check.
    layout::Column(3, {.centreY = -90, .pitch = 200}, [&](int i, glm::vec2 at) {
        const Choice& c = choices[i];
        // The listener copies the pointer and the action, since choices and c are gone by the time
        // a button is pressed.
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

// The turn that makes a side face its player: the top of a card points away from them.
float TurnOf(SideFacing facing) {
    // Degrees around the z axis, counter-clockwise when positive. For the left player -90 swings
    // the card's top from up to right, which is away from the left edge.
    switch (facing) {
        case SideFacing::Top:
            return 180;
        case SideFacing::Left:
            return -90;
        case SideFacing::Right:
            return 90;
        case SideFacing::Bottom:
            // Leaves the switch for the shared return of 0, so a value outside the enum also
            // counts as unturned.
            break;
    }
    return 0;
}

// A Container that also takes x, the card scale and the owner's turn. BuildLockMark copies all of
// these, so they must be final before it runs.
GameObject* SideContainer(Engine& engine, const std::string& name, glm::vec2 at, float scale,
                          const StageSide& side) {
    GameObject* c = Container(engine, name, at.y, side.tag);
    c->localPosition.x = at.x;
    c->localScale = glm::vec3(scale, scale, 1.0f);
    if (const float turn = TurnOf(side.facing); turn != 0)
        c->Rotate({0, 0, turn});
    return c;
}

// Left-handed: the counters and the pause button on the other side.
glm::vec2 Handed(glm::vec2 at) {
    // Mirrors x and keeps y: the pause button's (440, 850) becomes (-440, 850). The setting is
    // read while the stage is being built.
    return PlayerSettings::Current().LeftHanded() ? glm::vec2(-at.x, at.y) : at;
}

// Returns null for a side without a caption, and callers store that null as it is. The counter
// gets the same turn as the pile, so both read upright for the same player.
Text* SideCounter(GameObject* canvas, const std::string& name, const StageSide& side) {
    if (side.caption.empty())
        return nullptr;
    return layout::Counter(canvas, name,
                           {.position = Handed(side.counterAt),
                            .caption = side.caption,
                            .turnDegrees = TurnOf(side.facing)});
}

// The dimmed card and the ring of dots over a player's pile (LockMark), turned and sized as
// the pile is; hidden until a wrong touch.
LockMark* BuildLockMark(Engine& engine, const GameObject* pile, int player) {
    // The mark is an object of its own, not a child of the pile, and takes a copy of the pile's
    // transform. A pile that is moved, turned or scaled after this leaves its mark behind.
    GameObject* o = engine.CreateObject("LockMark" + std::to_string(player));
    o->localPosition = pile->localPosition;
    o->localRotation = pile->localRotation;
    o->localScale = pile->localScale;
    auto* mark = o->AddComponent<LockMark>();
    GameObject* dim = engine.CreateObject("Dim", o);
    auto* shade = dim->AddComponent<SpriteRenderer>();
    shade->sprite = Sprite{CardLayout::kCardTexture,
                           Rect{0, 0, static_cast<float>(CardLayout::kCardPixels),
                                static_cast<float>(CardLayout::kCardPixels)},
                           CardLayout::kCardPixels / CardLayout::kCardDiameter};
    shade->color = Color::Rgba8(16, 8, 40, 130);
    shade->sortingOrder = kLockOrder;
    // The shade and the dots are switched off one by one, while the object that carries the
    // LockMark component stays active.
    dim->SetActive(false);
    mark->dim = dim;
    // 32 pixels at 32 / 0.16 = 200 pixels per unit make a dot 0.16 units wide.
    const Sprite dot = style::WholeTexture("gen:dot", 32, 32, 32 / kLockDotSize);
    for (int i = 0; i < LockMark::kDots; ++i) {
        // Top first, then clockwise.
        const float a = glm::radians(90.0f - 360.0f * static_cast<float>(i) / LockMark::kDots);
        GameObject* d = engine.CreateObject("Dot", o);
        // The first dot has an angle of 90 degrees and lies at (0, 1.55); a quarter of the way
        // round the angle is 0 and the place (1.55, 0). These are local to the mark, so the pile's
        // scale and turn apply to them too.
        d->localPosition = {kLockRingRadius * std::cos(a), kLockRingRadius * std::sin(a), 0};
        auto* sr = d->AddComponent<SpriteRenderer>();
        sr->sprite = dot;
        sr->color = Color::Rgba8(255, 112, 72);
        // One order above the shade, so the ring is not dimmed by it.
        sr->sortingOrder = kLockOrder + 1;
        d->SetActive(false);
        // Kept in clockwise order from the top, so an index into dots is also a position on the
        // ring.
        mark->dots.push_back(d);
    }
    return mark;
}
}  // namespace

// The computer's side keeps player at 0, so BuildStage gives a lock mark to player one alone.
StageDescription ClassicStage() {
    return {
        .player = {.tag = "Player", .caption = Tr("YOU"), .counterAt = {-420, -640}, .player = 1},
        .other = {.tag = "Com", .caption = Tr("COM"), .counterAt = {-420, 700}}};
}

// With no captions, both card counter fields of the controller become null and the deck's counter
// is not made. The top container is still built, with an empty tag.
StageDescription ComboStage() {
    // The top pile stays empty: no one takes cards onto it.
    return {.player = {.tag = "Player", .player = 1},
            .other = {},
            .deckCaption = "",
            .bComboText = true,
            .bCountdown = true};
}

// Any count up to 2 gives the two-player table, 3 adds the left player, and 4 or more adds the
// right one as well.
StageDescription MultiStage(int players) {
    // TRANSLATORS: the counters of players one to four, a letter and a digit each.
    StageDescription d{
        .player = {.tag = "Player1", .caption = Tr("P1"), .counterAt = {-420, -640}, .player = 1},
        .other = {.tag = "Player2",
                  .caption = Tr("P2"),
                  .counterAt = {420, 640},
                  .facing = SideFacing::Top,
                  .player = 2},
        .bComboText = false};
    if (players <= 2)
        return d;
    // Cards at two thirds of their size: the piles of the left and the right player lie
    // beside the centre card, each on its own half of the table, without touching it.
    d.cardScale = kCrowdedCardScale;
    // The centre moves from its default height of 0.05 to 0, so the left and right piles, at
    // (-1.62, 1.62) and (1.62, -1.62), are equally far from it: about 2.29 units.
    d.centreAt = {0, 0};
    d.player.pileAt = glm::vec2(0, -kCrowdedEdgeY);
    d.other.pileAt = glm::vec2(0, kCrowdedEdgeY);
    // Across from player two's counter at (420, 640). The default (420, 10) would come close to
    // player four's counter at (440, 150).
    d.deckCounterAt = {-420, 640};
    // The order in more fixes the order of morePiles and moreCounters, so player three has to go
    // in before player four.
    d.more.push_back({.tag = "Player3",
                      .caption = Tr("P3"),
                      .counterAt = {-440, -150},
                      .facing = SideFacing::Left,
                      .player = 3,
                      .pileAt = glm::vec2(-kCrowdedSideX, kCrowdedSideX)});
    if (players >= 4) {
        d.more.push_back({.tag = "Player4",
                          .caption = Tr("P4"),
                          .counterAt = {440, 150},
                          .facing = SideFacing::Right,
                          .player = 4,
                          .pileAt = glm::vec2(kCrowdedSideX, -kCrowdedSideX)});
    }
    return d;
}

// The controller must not be null: its fields are written without a check from the first pile on.
StageLayout BuildStage(Engine& engine, StageController* controller,
                       const StageDescription& description) {
    StageLayout parts;
    style::MainCamera(engine);

    // 135 pixels over 5.625 units is 24 pixels per unit, so the 240 pixel height covers 10 units.
    GameObject* table = engine.CreateObject("Table");
    auto* bg = table->AddComponent<SpriteRenderer>();
    // 5.625 world units wide, as the canvas's 1080 units are.
    bg->sprite = style::WholeTexture("gen:bg_table", style::kBackgroundWidth,
                                     style::kBackgroundHeight, style::kBackgroundWidth / 5.625f);
    // Well below the other orders used here, which start at 0, so the table is drawn behind them.
    bg->sortingOrder = -100;

    const float scale = description.cardScale;
    GameObject* enemy = SideContainer(engine, "EnemyContainer",
                                      description.other.pileAt.value_or(glm::vec2(0, kEnemyY)),
                                      scale, description.other);
    controller->enemyContainer = enemy;
    // The centre pile belongs to no side and is never turned, so it skips SideContainer and gets
    // its x and scale by hand.
    GameObject* dummy = Container(engine, "DummyContainer", description.centreAt.y, "Dummy");
    dummy->localPosition.x = description.centreAt.x;
    dummy->localScale = glm::vec3(scale, scale, 1.0f);
    controller->dummyContainer = dummy;
    GameObject* player = SideContainer(engine, "PlayerContainer",
                                       description.player.pileAt.value_or(glm::vec2(0, kPlayerY)),
                                       scale, description.player);
    controller->playerContainer = player;
    // A side in more has no usual place to fall back on: with pileAt unset its pile would land at
    // (0, 0), on the centre card. morePiles[i] belongs to more[i], which the lock loop below
    // relies on.
    for (size_t i = 0; i < description.more.size(); ++i) {
        const StageSide& side = description.more[i];
        parts.morePiles.push_back(
            SideContainer(engine, "Player" + std::to_string(side.player) + "Container",
                          side.pileAt.value_or(glm::vec2(0.0f)), scale, side));
    }
    engine.CreateObject("Tutorial");

    // The locks, player one's first.
    std::vector<std::pair<const StageSide*, GameObject*>> sides = {{&description.player, player},
                                                                   {&description.other, enemy}};
    for (size_t i = 0; i < description.more.size(); ++i)
        sides.emplace_back(&description.more[i], parts.morePiles[i]);
    for (const auto& [side, pile] : sides) {
        // A side touched by nobody, or by the computer, gets no mark.
        if (side->player <= 0)
            continue;
        // Player numbers start at 1 and indices at 0, so player three's mark is lockMarks[2]. The
        // list grows only when it is too short, and two sides with the same number would leave
        // only the later one's mark in it.
        const auto index = static_cast<size_t>(side->player - 1);
        if (controller->lockMarks.size() <= index)
            controller->lockMarks.resize(index + 1);
        controller->lockMarks[index] = BuildLockMark(engine, pile, side->player);
    }

    // Switched off before anything is put under it, so no template is live on the table while the
    // stage is being built.
    GameObject* templates = engine.CreateObject("Templates");
    templates->SetActive(false);
    controller->iconTemplate = CardLayout::BuildIconTemplate(templates);
    controller->cardBackTemplate = CardLayout::BuildCardBackTemplate(templates);
    // 128 pixels at 125 per unit make a ring about 1.02 units wide. Order 300 lies above the
    // lock's shade at 200 and its dots at 201.
    controller->touchGuide = SpriteTemplate(engine, templates, "TouchGuide", "TouchGuide",
                                            style::WholeTexture("gen:ring", 128, 128, 125), 300);
    // One order above the touch guide, so the hand is drawn over the ring when the two overlap.
    controller->tutorialHand =
        SpriteTemplate(engine, templates, "TutorialHandMark", "TutorialHand",
                       style::WholeTexture("ui/hand.png", 128, 128, 150), 301);
    // The same ring as the touch guide, but with order 0, which puts it below the lock marks.
    GameObject* takeMark = SpriteTemplate(engine, templates, "TakeMark", "TakeMark",
                                          style::WholeTexture("gen:ring", 128, 128, 125), 0);
    takeMark->AddComponent<TakeMark>();
    controller->takeMarkTemplate = takeMark;
    GameObject* effect = engine.CreateObject("TouchEffect", templates);
    effect->AddComponent<ParticleSystem>();
    effect->AddComponent<ParticleAutoDestroy>();
    controller->touchEffect = effect;

    // From here on, positions are in canvas units, 1080 / 5.625 = 192 to a world unit. The bottom
    // pile at -3.3 is thus at about -634 on the canvas, level with its counter at -640.
    GameObject* canvas = ui::Canvas("Canvas");
    parts.canvas = canvas;
    // Either field may be set to null here, as the Combo description does with both, so code that
    // uses them has to allow for it.
    controller->enemyCardCntText = SideCounter(canvas, "EnemyCardCnt", description.other);
    controller->playerCardCntText = SideCounter(canvas, "PlayerCardCnt", description.player);
    // A side without a caption still adds its null, which keeps moreCounters in step with more.
    for (const StageSide& side : description.more) {
        parts.moreCounters.push_back(
            SideCounter(canvas, "Player" + std::to_string(side.player) + "CardCnt", side));
    }
    // Without a caption the controller's field is not touched and keeps the value it had.
    if (!description.deckCaption.empty()) {
        controller->dummyCardCntText = layout::Counter(
            canvas, "DummyCardCnt",
            {.position = Handed(description.deckCounterAt), .caption = description.deckCaption});
    }

    // The bar and its label go to the mode's scene through parts; the controller gets no reference
    // to them.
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

    // The resting height is the controller's own constant, so the label and the controller agree
    // on it. The controller is given the label's object, not its Text, and the label starts
    // hidden.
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
                                             {.position = Handed({440, 850}),
                                              .size = {130, 130},
                                              // TRANSLATORS: the pause button's two bars.
                                              .label = Tr("II"),
                                              .fontSize = 60,
                                              .color = Color::Rgba8(0, 0, 0, 90)});
    // Needs the canvas, and is added after the counters, labels and pause button; its shade spans
    // the whole canvas.
    PausePanel(engine, canvas, controller);

    parts.stage = controller->gameObject;
    return parts;
}

}  // namespace om
