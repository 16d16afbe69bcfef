/*
 * Shows the current settings in the popup and passes the player's changes on to SoundManager and
 * PlayerSettings. Start reads both owners once and hooks up the volume bars; after that the button
 * methods change the faces first and then tell the owner. The sound and music switches are
 * toggled, not set, so their faces must agree with SoundManager before a tap. If an owner is
 * missing, the faces still change but nothing is kept.
 */
#include "records/Setting.h"

#include "core/PlayerSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/ui/Button.h"
#include "records/SoundManager.h"
#include "records/VolumeBar.h"

namespace om {

namespace {

// Shows one face of a pair and hides the other.
void ShowPair(const Ref<GameObject>& on, const Ref<GameObject>& off, bool isOn) {
    // The two faces are tested separately, so a pair with one face missing still shows or hides
    // the other.
    if (on)
        on->SetActive(isOn);
    if (off)
        off->SetActive(!isOn);
}

SoundManager* Sound() {
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        DebugLog("Settings: no sound object; the switches stay as they are");
    return sound;
}

// The face is already flipped; the switch follows it and is stored.
void FlipSwitch(void (SoundManager::*onOff)()) {
    // The method passed in reverses the switch whatever its state, so it must run exactly once for
    // a flip of the faces.
    if (SoundManager* sound = Sound())
        (sound->*onOff)();
}

// Reads through PlayerSettings::Current, which gives a reference, while SetToggle writes through
// Instance, which can be null. A value outside the enum reads as off.
bool ToggleValue(Setting::Toggle toggle) {
    const PlayerSettings& p = PlayerSettings::Current();
    switch (toggle) {
        case Setting::Toggle::Vibration:
            return p.Vibration();
        case Setting::Toggle::ReducedMotion:
            return p.ReducedMotion();
        case Setting::Toggle::LeftHanded:
            return p.LeftHanded();
        case Setting::Toggle::LargeIcons:
            return p.LargeIcons();
    }
    return false;
}

}  // namespace

void Setting::Start() {
    settingMenu = gameObject;
    // Without a sound object both switches count as on, as on a first run.
    SoundManager* sound = Sound();
    ShowPair(musicOn, musicOff, !sound || sound->MusicPlay());
    ShowPair(soundOn, soundOff, !sound || sound->SoundPlay());
    if (soundVolume) {
        soundVolume->Show(sound ? sound->EffectsVolume() : 1.0f);
        // The handler captures nothing and looks the sound object up at each change, so it holds
        // no pointer that could outlive that object. With the effects switched off, the new level
        // is stored but the click stays silent, because the sources remain at volume 0.
        soundVolume->onChange = [](float v) {
            if (SoundManager* s = Sound()) {
                s->SetEffectsVolumeLevel(v);
                // A click at the new level, so the player hears what they chose.
                s->PlayOneShot(Clip::btnClick);
            }
        };
    }
    if (musicVolume) {
        musicVolume->Show(sound ? sound->MusicVolume() : 1.0f);
        musicVolume->onChange = [](float v) {
            if (SoundManager* s = Sound())
                s->SetMusicVolumeLevel(v);
        };
    }
    // The casts cover the whole enum because kToggles equals its number of values. A new toggle
    // needs that count raised and a case in both ToggleValue and SetToggle.
    for (int t = 0; t < kToggles; ++t)
        ShowToggle(static_cast<Toggle>(t), ToggleValue(static_cast<Toggle>(t)));
    // Where nothing can buzz, vibration stays off and cannot be turned on.
    if (auto& b = toggleButton[static_cast<size_t>(Toggle::Vibration)])
        b->interactable = PlayerSettings::CanVibrate();
    ShowSpeed(static_cast<int>(PlayerSettings::Current().Speed()));
    ShowMorePage(false);
}

void Setting::ShowToggle(Toggle toggle, bool on) {
    const auto i = static_cast<size_t>(toggle);
    ShowPair(toggleOn[i], toggleOff[i], on);
}

// Unlike the sound switches, this sets a given state, so repeating a call with the same value does
// no harm to the agreement of face and setting.
void Setting::SetToggle(Toggle toggle, bool on) {
    ShowToggle(toggle, on);
    PlayerSettings* p = PlayerSettings::Instance();
    if (!p) {
        DebugLog("Settings: no player settings; the switch is only shown");
        return;
    }
    switch (toggle) {
        case Toggle::Vibration:
            p->SetVibration(on);
            // A buzz to feel what was turned on.
            p->Vibrate(PlayerSettings::Buzz::Take);
            break;
        case Toggle::ReducedMotion:
            p->SetReducedMotion(on);
            break;
        case Toggle::LeftHanded:
            p->SetLeftHanded(on);
            break;
        case Toggle::LargeIcons:
            p->SetLargeIcons(on);
            break;
    }
}

void Setting::FlipToggle(Toggle toggle) {
    // The shown face decides, not the stored setting: an active on face gives off, and a hidden or
    // missing one gives on.
    const auto& on = toggleOn[static_cast<size_t>(toggle)];
    SetToggle(toggle, !(on && on->ActiveSelf()));
}

void Setting::ShowSpeed(int speed) {
    for (size_t i = 0; i < speedButton.size(); ++i) {
        const Ref<Button>& b = speedButton[i];
        // A button without both faces is skipped, since Child(0) and Child(1) are used below. For
        // speed 1, the button at index 1 shows its child 0, and the buttons at 0 and 2 show their
        // child 1.
        if (!b || b->gameObject->ChildCount() < 2)
            continue;
        const bool chosen = static_cast<int>(i) == speed;
        b->gameObject->Child(0)->SetActive(chosen);
        b->gameObject->Child(1)->SetActive(!chosen);
    }
}

void Setting::SetSpeed(int speed) {
    // Checked before the cast to GameSpeed; a value out of range changes neither the faces nor the
    // setting.
    if (speed < 0 || speed >= kGameSpeedCount)
        return;
    ShowSpeed(speed);
    if (PlayerSettings* p = PlayerSettings::Instance())
        p->SetSpeed(static_cast<GameSpeed>(speed));
}

void Setting::ShowMorePage(bool shown) {
    if (morePage)
        morePage->SetActive(shown);
}

// The volume bars, toggles, speed buttons and second page are not listed, so each use of them has
// to test for an unset reference.
std::vector<RequiredRef> Setting::RequiredRefs() const {
    return {
        {"soundOn", soundOn}, {"soundOff", soundOff}, {"musicOn", musicOn}, {"musicOff", musicOff}};
}

// Meant for the button of the on face. Called while the effects are already off, it would leave
// the off face showing and switch the effects on.
void Setting::SoundOff() {
    ShowPair(soundOn, soundOff, false);
    FlipSwitch(&SoundManager::SoundsOnOff);
}

void Setting::SoundOn() {
    ShowPair(soundOn, soundOff, true);
    FlipSwitch(&SoundManager::SoundsOnOff);
}

void Setting::MusicOff() {
    ShowPair(musicOn, musicOff, false);
    FlipSwitch(&SoundManager::MusicOnOff);
}

void Setting::MusicOn() {
    ShowPair(musicOn, musicOff, true);
    FlipSwitch(&SoundManager::MusicOnOff);
}

void Setting::CloseBtn() {
    // The next opening starts on the first page.
    ShowMorePage(false);
    if (settingMenu)
        settingMenu->SetActive(false);
}

}  // namespace om
