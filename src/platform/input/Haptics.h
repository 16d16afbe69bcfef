#pragma once

#include <string>
#include <vector>

namespace om {

// Whatever in the player's hands can buzz: a phone's vibration motor on the page, a game
// controller's rumble or a haptic device on the desktop. A backend gives the engine one.
class Haptics {
  public:
    virtual ~Haptics() = default;
    // Whether there is anything that can buzz. Asked when first needed, not at the start, as
    // looking for devices can take a moment.
    virtual bool Available() = 0;
    // One buzz of that many milliseconds at strength 0 to 1; nothing where nothing can buzz.
    virtual void Vibrate(int milliseconds, float strength) = 0;
};

// No device, or a pretended one for tests: every buzz asked for is written down.
class BuzzLog : public Haptics {
  public:
    explicit BuzzLog(bool device = false) : bDevice(device) {}
    bool Available() override { return bDevice; }
    void Vibrate(int milliseconds, float strength) override;
    void SetDevice(bool device) { bDevice = device; }
    // "MS@STRENGTH" per buzz that reached a device, oldest first.
    const std::vector<std::string>& Buzzes() const { return buzzes; }

  private:
    bool bDevice;
    std::vector<std::string> buzzes;
};

}  // namespace om
