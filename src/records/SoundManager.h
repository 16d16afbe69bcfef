#pragma once

#include <vector>

#include "core/SoundPort.h"
#include "platform/scene/Component.h"

namespace om {

class AudioSource;

// Owns the nine audio sources of the sound object, one per Clip, and the stored switches and
// volumes of effects and music: a source that is switched on plays at its volume, one that is
// switched off at 0. Created with the title scene; survives every scene load.
class SoundManager : public Component, public SoundPort {
  public:
    static SoundManager* Instance();

    void Awake() override;
    void OnDestroy() override;
    std::string Report() const override;

    void PlayOneShot(Clip clip) override;
    void SoundStop(Clip clip) override;
    void SoundPause(Clip clip) override;
    void VolumeOn(Clip clip);
    void VolumeOff(Clip clip);
    void SoundsOnOff();
    void MusicOnOff();

    bool SoundPlay() const { return soundPlay; }
    void SetSoundPlay(bool on) { soundPlay = on; }
    bool MusicPlay() const { return musicPlay; }
    void SetMusicPlay(bool on) { musicPlay = on; }
    // The volumes, 0 to 1, each stored at once and heard at once where its switch is on.
    float EffectsVolume() const { return effectsVolume; }
    float MusicVolume() const { return musicVolume; }
    void SetEffectsVolumeLevel(float volume);
    void SetMusicVolumeLevel(float volume);
    AudioSource* Source(Clip clip) const;

  private:
    void ReadSwitches();
    void SetEffectsVolume(float volume);
    static inline SoundManager* instance = nullptr;
    std::vector<AudioSource*> sfx;
    bool musicPlay = true;
    bool soundPlay = true;
    float effectsVolume = 1;
    float musicVolume = 1;
};

}  // namespace om
