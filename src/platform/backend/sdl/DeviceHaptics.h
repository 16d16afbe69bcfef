#pragma once

#include "platform/input/Haptics.h"

struct _SDL_Haptic;
struct _SDL_GameController;

namespace om {

// The buzz of the machine the game runs on: on the page the phone's vibration, on the desktop
// the first haptic device or game controller that can rumble. Devices are looked for at the
// first question, not at the start, and once: one plugged in later is not seen until the
// next run.
class DeviceHaptics : public Haptics {
  public:
    DeviceHaptics() = default;
    ~DeviceHaptics() override;
    DeviceHaptics(const DeviceHaptics&) = delete;
    DeviceHaptics& operator=(const DeviceHaptics&) = delete;

    bool Available() override;
    void Vibrate(int milliseconds, float strength) override;

  private:
    void Look();
    bool bLooked = false;
    bool bWeb = false;
    bool bSubsystems = false;
    _SDL_Haptic* haptic = nullptr;
    _SDL_GameController* controller = nullptr;
};

}  // namespace om
