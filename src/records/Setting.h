#pragma once

#include "platform/Component.h"

namespace om {

class GameObject;

// The settings popup of the menu: an on and an off face for the sound effects and for the
// music. The button of an on face calls the matching Off method, the button of an off face
// the matching On method; each flips its pair of faces and toggles the sound object's switch.
class Setting : public Component {
  public:
    // Faces from the sound object's switches, once per menu visit.
    void Start() override;

    void SoundOff();
    void SoundOn();
    void MusicOff();
    void MusicOn();
    // Bound to the popup's close button.
    void CloseBtn();

    // Scene references. settingMenu is set to the component's own object at start.
    GameObject* settingMenu = nullptr;
    GameObject* soundOn = nullptr;
    GameObject* soundOff = nullptr;
    GameObject* musicOn = nullptr;
    GameObject* musicOff = nullptr;
};

}  // namespace om
