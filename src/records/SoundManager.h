#pragma once

#include <vector>

#include "core/SoundPort.h"
#include "platform/scene/Component.h"

namespace om {

class AudioSource;

// Owns the nine audio sources of the sound object, one per Clip, and the stored switches
// for effects and music. Created with the title scene; survives every scene load.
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
    AudioSource* Source(Clip clip) const;

  private:
    void ReadSwitches();
    void SetEffectsVolume(float volume);
    static inline SoundManager* instance = nullptr;
    std::vector<AudioSource*> sfx;
    bool musicPlay = true;
    bool soundPlay = true;
};

}  // namespace om
