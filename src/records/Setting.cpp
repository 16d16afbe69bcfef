#include "records/Setting.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "records/SoundManager.h"

namespace om {

namespace {

// Shows one face of a pair and hides the other.
void ShowPair(const Ref<GameObject>& on, const Ref<GameObject>& off, bool isOn) {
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
void Toggle(void (SoundManager::*onOff)()) {
    if (SoundManager* sound = Sound())
        (sound->*onOff)();
}

}  // namespace

void Setting::Start() {
    settingMenu = gameObject;
    // Without a sound object both switches count as on, as on a first run.
    SoundManager* sound = Sound();
    ShowPair(musicOn, musicOff, !sound || sound->MusicPlay());
    ShowPair(soundOn, soundOff, !sound || sound->SoundPlay());
}

std::vector<RequiredRef> Setting::RequiredRefs() const {
    return {
        {"soundOn", soundOn}, {"soundOff", soundOff}, {"musicOn", musicOn}, {"musicOff", musicOff}};
}

void Setting::SoundOff() {
    ShowPair(soundOn, soundOff, false);
    Toggle(&SoundManager::SoundsOnOff);
}

void Setting::SoundOn() {
    ShowPair(soundOn, soundOff, true);
    Toggle(&SoundManager::SoundsOnOff);
}

void Setting::MusicOff() {
    ShowPair(musicOn, musicOff, false);
    Toggle(&SoundManager::MusicOnOff);
}

void Setting::MusicOn() {
    ShowPair(musicOn, musicOff, true);
    Toggle(&SoundManager::MusicOnOff);
}

void Setting::CloseBtn() {
    if (settingMenu)
        settingMenu->SetActive(false);
}

}  // namespace om
