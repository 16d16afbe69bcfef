#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;

// The settings popup of the menu: an on and an off face for the sound effects and for the
// music. The button of an on face calls the matching Off method, the button of an off face
// the matching On method; each flips its pair of faces and toggles the sound object's switch.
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
    // Bound to the popup's close button.
    void CloseBtn();

    // Scene references. settingMenu is set to the component's own object at start.
    Ref<GameObject> settingMenu;
    Ref<GameObject> soundOn;
    Ref<GameObject> soundOff;
    Ref<GameObject> musicOn;
    Ref<GameObject> musicOff;
};

}  // namespace om
