/*
 * Owns the game's one set of audio sources and applies the sound and music switches and volumes to
 * them. Awake makes the first instance permanent and collects its sources; ReadSwitches then takes
 * over the stored state once the preferences open. The switch flags and the volume levels are kept
 * apart: switching off puts the sources at 0 but leaves the level, so switching on can restore it.
 * Changes are written to the preferences at once.
 */
#include "records/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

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

// An instance whose object is already destroyed counts as none, even while the pointer is still
// set, so a new one can take its place in Awake.
SoundManager* SoundManager::Instance() {
    if (instance && instance->gameObject && instance->gameObject->IsDestroyed())
        return nullptr;
    return instance;
}

void SoundManager::Awake() {
    // A second sound object removes itself before it registers anything, so the first keeps its
    // sources and state.
    if (Instance()) {
        Engine::Get().Destroy(gameObject);
        return;
    }
    instance = this;
    SetCurrent(this);
    Engine::Get().DontDestroyOnLoad(gameObject);

    // The order of the components matters: Source uses a Clip's number as the index into sfx, so
    // the audio sources must stand on the object in the order of the enum.
    for (const auto& c : gameObject->Components()) {
        if (auto* src = dynamic_cast<AudioSource*>(c.get()))
            sfx.push_back(src);
    }

    // The switches are applied when the store opens: a window opens it after its first
    // frame, before its sound starts, and the first sound opens it at the latest.
    Engine::Get().WhenPrefsOpen([self = Ref<SoundManager>(this)] {
        // The callback can run well after Awake, so the reference is tested in case the object has
        // gone by then.
        if (self)
            self->ReadSwitches();
    });
}

namespace {
// A stored volume; absent, or not one (a damaged store), the full volume.
float StoredVolume(const PrefStore& prefs, const std::string& key) {
    // The key is tested first so that a stored 0 stays silent while an absent volume gives 1. A
    // stored 1.5 is logged and also gives 1.
    if (!prefs.HasKey(key))
        return 1;
    const float v = prefs.GetFloat(key);
    if (!std::isfinite(v) || v < 0 || v > 1) {
        DebugLog(key + " is no volume from 0 to 1; playing at full volume");
        return 1;
    }
    return v;
}
}  // namespace

void SoundManager::ReadSwitches() {
    PrefStore& prefs = Engine::Get().Prefs();
    // Both levels are read before the switches, because VolumeOn and SetEffectsVolume below use
    // them.
    effectsVolume = StoredVolume(prefs, keys::kSoundVolume);
    musicVolume = StoredVolume(prefs, keys::kMusicVolume);
    const std::string music = prefs.GetString(keys::kMusic);
    if (music == keys::kOff) {
        musicPlay = false;
        VolumeOff(kMusic);
    } else if (music == keys::kOn) {
        musicPlay = true;
        VolumeOn(kMusic);
    } else if (musicVolume != 1) {
        VolumeOn(kMusic);
    }
    const std::string sound = prefs.GetString(keys::kSound);
    if (sound == keys::kOff) {
        soundPlay = false;
        SetEffectsVolume(0);
    } else if (sound == keys::kOn) {
        soundPlay = true;
        SetEffectsVolume(effectsVolume);
    } else if (effectsVolume != 1) {
        SetEffectsVolume(effectsVolume);
    }
}

void SoundManager::OnDestroy() {
    // A duplicate removed in Awake also ends here, and an old instance may end after its successor
    // took over; neither may clear the current one.
    if (instance == this) {
        instance = nullptr;
        SetCurrent(nullptr);
    }
}

// Gives null for a clip without a source, which the callers test, so playing or muting such a clip
// does nothing.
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

// Applies the level without looking at the switches; SetMusicVolumeLevel therefore tests musicPlay
// before calling it.
void SoundManager::VolumeOn(Clip clip) {
    if (AudioSource* s = Source(clip))
        s->SetVolume(clip == kMusic ? musicVolume : effectsVolume);
}

// Mutes the source without stopping it, so playback goes on unheard.
void SoundManager::VolumeOff(Clip clip) {
    if (AudioSource* s = Source(clip))
        s->SetVolume(0);
}

// Changes the sources alone, not effectsVolume, which is why it can be called with 0 to mute.
void SoundManager::SetEffectsVolume(float volume) {
    for (int c = 0; c <= kLastEffect; ++c) {
        if (AudioSource* s = Source(static_cast<Clip>(c)))
            s->SetVolume(volume);
    }
}

// At level 0.4, switching off sets the sources to 0 and switching on brings them back to 0.4.
void SoundManager::SoundsOnOff() {
    PrefStore& prefs = Engine::Get().Prefs();
    if (soundPlay) {
        SetEffectsVolume(0);
        soundPlay = false;
        prefs.SetString(keys::kSound, keys::kOff);
    } else {
        SetEffectsVolume(effectsVolume);
        soundPlay = true;
        prefs.SetString(keys::kSound, keys::kOn);
    }
}

void SoundManager::SetEffectsVolumeLevel(float volume) {
    // Clamping keeps the stored level within what StoredVolume accepts: 1.3 is stored as 1. While
    // the effects are off the level is only remembered, and the next switching on applies it.
    effectsVolume = std::clamp(volume, 0.0f, 1.0f);
    Engine::Get().Prefs().SetFloat(keys::kSoundVolume, effectsVolume);
    if (soundPlay)
        SetEffectsVolume(effectsVolume);
}

void SoundManager::SetMusicVolumeLevel(float volume) {
    musicVolume = std::clamp(volume, 0.0f, 1.0f);
    Engine::Get().Prefs().SetFloat(keys::kMusicVolume, musicVolume);
    if (musicPlay)
        VolumeOn(kMusic);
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
    // Levels from 0 to 1 with two decimals make a text of 36 characters, which fits the buffer.
    char volumes[64];
    std::snprintf(volumes, sizeof volumes, " effectsVolume=%.2f musicVolume=%.2f",
                  static_cast<double>(effectsVolume), static_cast<double>(musicVolume));
    return std::string("soundPlay=") + (soundPlay ? "1" : "0") +
           " musicPlay=" + (musicPlay ? "1" : "0") + volumes;
}

}  // namespace om
