#pragma once

#include "core/Clip.h"

namespace om {

// How the game core reaches the sound object, which lives with the records and settings.
// The sound object registers itself while it is the single instance.
class SoundPort {
  public:
    virtual ~SoundPort() = default;
    virtual void PlayOneShot(Clip clip) = 0;
    virtual void SoundStop(Clip clip) = 0;
    virtual void SoundPause(Clip clip) = 0;

    // The sound object, or nullptr when there is none.
    static SoundPort* Current() { return current; }

  protected:
    static void SetCurrent(SoundPort* port) { current = port; }

  private:
    static inline SoundPort* current = nullptr;
};

// Plays a clip through the sound object when there is one.
inline void PlaySound(Clip clip) {
    if (SoundPort* s = SoundPort::Current())
        s->PlayOneShot(clip);
}

}  // namespace om
