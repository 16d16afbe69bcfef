#pragma once

#include <cstdint>
#include <optional>

#include "platform/scene/Component.h"

namespace om {

// How long the game waits: x1 as it always did, or the computer's waits and the Combo
// countdown half as long again or twice as long, for a player who needs the time. Stored as
// an integer, so the values never change.
enum class GameSpeed : int32_t { X1 = 0, X1_5 = 1, X2 = 2 };
inline constexpr int kGameSpeedCount = 3;

// The player's settings besides the sound (whose volumes and switches the sound object owns):
// game speed, reduced motion, vibration, left-handed and large icons. It lives on the game
// manager's object for the whole run and reads the store when it opens; every scene asks it
// and none reads these keys itself. Each change is stored at once.
class PlayerSettings : public Component {
  public:
    // The single instance; nullptr when there is none.
    static PlayerSettings* Instance();
    // The instance, or the defaults where there is none (a scene built on its own).
    static const PlayerSettings& Current();

    void Awake() override;
    void OnDestroy() override;
    std::string Report() const override;

    GameSpeed Speed() const { return speed; }
    // How many times as long as at x1 the computer's waits and the Combo countdown are.
    float TimeFactor() const { return TimeFactorOf(speed); }
    static float TimeFactorOf(GameSpeed gameSpeed);
    // "x1", "x1.5", "x2", in English: the key of its text in the catalogues.
    static const char* SpeedLabel(GameSpeed gameSpeed);
    // No shakes, no turning colours, short straight card flights. Until the player chooses,
    // what the system asks for (a browser's prefers-reduced-motion).
    bool ReducedMotion() const;
    // Buzz on a wrong touch and on a take. Until the player chooses: on where something can
    // buzz, off where nothing can.
    bool Vibration() const;
    static bool CanVibrate();
    // The counters and the pause button on the left, out from under a left thumb's way.
    bool LeftHanded() const { return bLeftHanded; }
    // Every icon of a card at the larger sizes of its layout.
    bool LargeIcons() const { return bLargeIcons; }

    void SetSpeed(GameSpeed gameSpeed);
    void SetReducedMotion(bool on);
    void SetVibration(bool on);
    void SetLeftHanded(bool on);
    void SetLargeIcons(bool on);

    // A short buzz for a wrong touch, a shorter one for a take, when vibration is on.
    enum class Buzz { WrongTouch, Take };
    void Vibrate(Buzz buzz) const;

  private:
    void ReadStored();
    GameSpeed speed = GameSpeed::X1;
    std::optional<bool> reducedMotion;
    std::optional<bool> vibration;
    bool bLeftHanded = false;
    bool bLargeIcons = false;
    static inline PlayerSettings* instance = nullptr;
};

}  // namespace om
