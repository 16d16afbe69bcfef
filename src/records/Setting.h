#pragma once

#include <array>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class VolumeBar;

// The settings popup of the menu: an on and an off face for the sound effects and for the
// music. The button of an on face calls the matching Off method, the button of an off face
// the matching On method; each flips its pair of faces and toggles the sound object's switch.
// Beside them the two volumes and vibration; on a second page the game speed, reduced
// motion, left-handed and large icons. The popup shows what the owners of the settings (the
// sound object, PlayerSettings) hold and tells them every change; it stores nothing itself.
class Setting : public Component {
  public:
    // Faces from the sound object's switches, once per menu visit.
    void Start() override;
    // The four faces; settingMenu is the component's own object.
    std::vector<RequiredRef> RequiredRefs() const override;

    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();
    // Bound to the popup's close button (and the second page's).
    void CloseBtn();

    // The switches of PlayerSettings, each with an on and an off face like the sound's.
    enum class Toggle { Vibration, ReducedMotion, LeftHanded, LargeIcons };
    static constexpr int kToggles = 4;
    void SetToggle(Toggle toggle, bool on);
    // Taps the shown face: on turns off, off turns on.
    void FlipToggle(Toggle toggle);
    // 0 for x1, 1 for x1.5, 2 for x2.
    void SetSpeed(int speed);
    void ShowMorePage(bool shown);

    // Scene references. settingMenu is set to the component's own object at start.
    Ref<GameObject> settingMenu;
    Ref<GameObject> soundOn;
    Ref<GameObject> soundOff;
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;
    Ref<VolumeBar> soundVolume;
    Ref<VolumeBar> musicVolume;
    std::array<Ref<GameObject>, kToggles> toggleOn;
    std::array<Ref<GameObject>, kToggles> toggleOff;
    std::array<Ref<Button>, kToggles> toggleButton;
    // Each speed's button has a chosen face (child 0) and a plain one (child 1).
    std::array<Ref<Button>, 3> speedButton;
    // The second page, which lies over the first while it is open.
    Ref<GameObject> morePage;

  private:
    void ShowToggle(Toggle toggle, bool on);
    void ShowSpeed(int speed);
};

}  // namespace om
