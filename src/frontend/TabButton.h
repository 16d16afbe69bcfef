#pragma once

#include "platform/scene/Component.h"

namespace om {

class Image;

// A tab strip button: violet while its tab is shown, grey otherwise.
class TabButton : public Component {
  public:
    void Awake() override;
    void Selected();
    void DeSelected();

  private:
    Image* background = nullptr;
};

}  // namespace om
