#include "records/SoundManager.h"

#include "core/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace om {

namespace {
// Sources 0 to 6 are effects, 7 the in-game music; the title music follows neither switch.
constexpr int kLastEffect = static_cast<int>(Clip::cardTake);
constexpr Clip kMusic = Clip::inGameBackground;
}  // namespace

SoundManager* SoundManager::Instance() {
    if (instance && instance->gameObject && instance->gameObject->IsDestroyed())
        return nullptr;
    return instance;
}

void SoundManager::Awake() {
    if (Instance()) {
        Engine::Get().Destroy(gameObject);
        return;
    }
    instance = this;
    SetCurrent(this);
    Engine::Get().DontDestroyOnLoad(gameObject);

    for (const auto& c : gameObject->Components()) {
        if (auto* src = dynamic_cast<AudioSource*>(c.get()))
            sfx.push_back(src);
    }

    // The switches are applied when the store opens: a window opens it after its first
    // frame, before its sound starts, and the first sound opens it at the latest.
    Engine::Get().WhenPrefsOpen([self = Ref<SoundManager>(this)] {
        if (self)
            self->ReadSwitches();
    });
}

void SoundManager::ReadSwitches() {
    PrefStore& prefs = Engine::Get().Prefs();
    const std::string music = prefs.GetString(keys::kMusic);
    if (music == keys::kOff) {
        musicPlay = false;
        VolumeOff(kMusic);
    } else if (music == keys::kOn) {
        musicPlay = true;
        VolumeOn(kMusic);
    }
    const std::string sound = prefs.GetString(keys::kSound);
    if (sound == keys::kOff) {
        soundPlay = false;
        SetEffectsVolume(0);
    } else if (sound == keys::kOn) {
        soundPlay = true;
        SetEffectsVolume(1);
    }
}

void SoundManager::OnDestroy() {
    if (instance == this) {
        instance = nullptr;
        SetCurrent(nullptr);
    }
}

AudioSource* SoundManager::Source(Clip clip) const {
    auto i = static_cast<size_t>(clip);
    return i < sfx.size() ? sfx[i] : nullptr;
}

void SoundManager::PlayOneShot(Clip clip) {
    Engine::Get().OpenPrefs();  // a switch set off holds back the very first sound too
    if (AudioSource* s = Source(clip))
        s->Play();
}

void SoundManager::SoundStop(Clip clip) {
    if (AudioSource* s = Source(clip))
        s->Stop();
}

void SoundManager::SoundPause(Clip clip) {
    if (AudioSource* s = Source(clip))
        s->Pause();
}

void SoundManager::VolumeOn(Clip clip) {
    if (AudioSource* s = Source(clip))
        s->SetVolume(1);
}

void SoundManager::VolumeOff(Clip clip) {
    if (AudioSource* s = Source(clip))
        s->SetVolume(0);
}

void SoundManager::SetEffectsVolume(float volume) {
    for (int c = 0; c <= kLastEffect; ++c) {
        if (AudioSource* s = Source(static_cast<Clip>(c)))
            s->SetVolume(volume);
    }
}

void SoundManager::SoundsOnOff() {
    PrefStore& prefs = Engine::Get().Prefs();
    if (soundPlay) {
        SetEffectsVolume(0);
        soundPlay = false;
        prefs.SetString(keys::kSound, keys::kOff);
    } else {
        SetEffectsVolume(1);
        soundPlay = true;
        prefs.SetString(keys::kSound, keys::kOn);
    }
}

void SoundManager::MusicOnOff() {
    PrefStore& prefs = Engine::Get().Prefs();
    if (musicPlay) {
        VolumeOff(kMusic);
        musicPlay = false;
        prefs.SetString(keys::kMusic, keys::kOff);
    } else {
        VolumeOn(kMusic);
        musicPlay = true;
        prefs.SetString(keys::kMusic, keys::kOn);
    }
}

std::string SoundManager::Report() const {
    return std::string("soundPlay=") + (soundPlay ? "1" : "0") +
           " musicPlay=" + (musicPlay ? "1" : "0");
}

}  // namespace om
