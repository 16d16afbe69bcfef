#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;

// The buttons of the pause panel. Its object lies inside the panel, so the panel is its
// parent.
class Pause : public Component {
  public:
    void Awake() override;
    // The back key on the pause panel resumes the game.
    bool OnBack() override;
    void Resume();
    void Restart();
    void Menu();

    Ref<GameObject> PausePanel;
};

}  // namespace om
