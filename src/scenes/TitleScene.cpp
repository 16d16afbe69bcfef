// The title scene: logo, loading bar, touch prompt, sign-in status, and the two objects
// that live for the whole run: the game manager and the sound object.
#include "core/CardIconConfig.h"
#include "core/Clip.h"
#include "core/GameManager.h"
#include "core/PlayerSettings.h"
#include "frontend/FloatingIcon.h"
#include "frontend/LOGO.h"
#include "frontend/LoadingBar.h"
#include "frontend/PulseAlpha.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"
#include "records/SoundManager.h"
#include "scenes/SceneLayouts.h"
#include "scenes/Style.h"
#include "themes/PlayerDecks.h"

namespace om {

// Adds the audio sources in clip-number order, so the source at position c belongs to
// kClipNames[c]. The SoundManager goes on last, when the sources are already in place on the same
// object.
GameObject* BuildSoundObject(Engine& engine) {
    GameObject* sound = engine.CreateObject("SoundManager");
    for (int c = 0; c < kClipCount; ++c) {
        // True for the two background tracks only; the other clips pass false to their source.
        bool music = c == static_cast<int>(Clip::inGameBackground) ||
                     c == static_cast<int>(Clip::titleBackGround);
        sound->AddComponent<AudioSource>(std::string("sounds/") + kClipNames[c] + ".wav", music,
                                         1.0f);
    }
    sound->AddComponent<SoundManager>();
    return sound;
}

namespace {
// The still layer of the touch prompt.
const Color kPromptInk = Color::Rgba8(40, 24, 72);

// Cards with one icon each, drifting around the logo.
void Decorations(GameObject* canvas) {
    struct Spot {
        float x, y, size;
        int icon;
    };
    // Each row is x, y, size and the icon number handed to AtlasSprite; positions are relative to
    // the canvas.
    const Spot spots[] = {{-380, 760, 190, 26}, {390, 700, 160, 4},   {-400, -180, 170, 19},
                          {400, -120, 200, 16}, {-300, -760, 150, 8}, {330, -700, 170, 57}};
    for (size_t i = 0; i < std::size(spots); ++i) {
        const Spot& s = spots[i];
        GameObject* card = ui::Panel(canvas, "Decor",
                                     {.position = {s.x, s.y},
                                      .size = {s.size, s.size},
                                      .color = Color::Rgba8(255, 255, 255, 230),
                                      .shape = Image::Shape::Circle,
                                      .raycastTarget = false});
        // The icon is a child of its card, so it drifts along with it. It takes 0.7 of the card's
        // size: a card of 190 holds an icon of 133.
        ui::Panel(card, "Icon",
                  {.size = {s.size * 0.7f, s.size * 0.7f},
                   .sprite = CardIconConfig::AtlasSprite(0, s.icon),
                   .raycastTarget = false});
        auto* f = card->AddComponent<FloatingIcon>();
        // Phase and speed both grow with the index, so the cards do not bob in unison: the first
        // gets 0 and 1.2, the sixth 6.5 and 1.95.
        f->phase = static_cast<float>(i) * 1.3f;
        f->speed = 1.2f + 0.15f * static_cast<float>(i);
    }
}
}  // namespace

void BuildTitleScene(Engine& engine) {
    style::MainCamera(engine);
    GameObject* canvas = style::CanvasWithBackground("gen:bg_title");
    Decorations(canvas);

    GameObject* logo = ui::Panel(canvas, "Logo",
                                 {.position = {0, 330},
                                  .size = {980, 430},
                                  .sprite = style::WholeTexture("ui/logo.png", 0, 0),
                                  .raycastTarget = false});
    logo->AddComponent<LOGO>();
    logo->AddComponent<FloatingIcon>()->amplitude = 12;

    ui::Label(canvas, "Tagline",
              {.position = {0, 60},
               .size = {900, 90},
               .text = Tr("Spot the one picture two cards share!"),
               .fontSize = 46,
               .color = style::kWhite,
               .shadow = true,
               .bShrinkToFit = true});

    GameObject* bar = engine.CreateObject("LoadingBar", canvas);
    bar->localPosition = {0, -560, 0};
    bar->AddComponent<RectTransform>(glm::vec2(760, 44));
    Slider* fill = ui::MakeSlider(bar, "Fill",
                                  {.size = {760, 44},
                                   .background = Color::Rgba8(255, 255, 255, 90),
                                   .fill = Color::Rgba8(255, 214, 64)});
    ui::Label(bar, "LoadingText",
              {.position = {0, 70},
               .size = {760, 60},
               .text = Tr("Loading..."),
               .fontSize = 40,
               .color = style::kWhite,
               .shadow = true});
    bar->AddComponent<LoadingBar>()->imageFill = fill;

    // The prompt breathes between white and faint; beneath it the same words stand still in
    // ink with a dark rim, so that at its faintest it still reads against the pink (about
    // 5:1, well above 3:1).
    Text* prompt = ui::Label(canvas, "Touch",
                             {.position = {0, -560},
                              .size = {900, 110},
                              .text = Tr("Touch to start"),
                              .fontSize = 72,
                              .color = kPromptInk,
                              .bold = true,
                              .outline = true});
    Text* pulse = ui::Label(prompt->gameObject, "Pulse",
                            {.size = {900, 110},
                             .text = prompt->text,
                             .fontSize = 72,
                             .color = style::kWhite,
                             .bold = true});
    pulse->gameObject->AddComponent<PulseAlpha>();
    prompt->gameObject->SetActive(false);

    // Tall enough for the sign-in line and the line break that ends it.
    Text* status = ui::Label(canvas, "Status",
                             {.position = {0, -860},
                              .size = {1000, 110},
                              .fontSize = 36,
                              .color = Color::Rgba8(255, 255, 255, 200)});

    GameObject* manager = engine.CreateObject("GameManager");
    auto* gm = manager->AddComponent<GameManager>();
    manager->AddComponent<PlayerSettings>();
    gm->touch = prompt->gameObject;
    gm->text = status;
    // The player's own decks live as long as the game manager, as themes after its nine.
    manager->AddComponent<PlayerDecks>();

    BuildSoundObject(engine);
}

}  // namespace om
