#pragma once

#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "themes/ColourSafeThemes.h"

namespace om {

class CardIconConfig;
class GameObject;
class Shop;
class Text;

// The shop's detail popup: a theme's title and all of its icons, and the button that
// applies it.
class ShopPopup : public Component {
  public:
    // The manager, the title, the action button and all 57 slots.
    std::vector<RequiredRef> RequiredRefs() const override;
    // The title shown for a theme; empty for a value outside the nine themes.
    static std::string ThemeTitle(GameIcon icon);

    GameIcon GameIconID() const { return gameIconID; }
    void SetGameIconID(GameIcon icon) { gameIconID = icon; }

    // Title, colour-blind mark and all icon slots from the theme on show.
    void ListView();
    // The action button's faces.
    void ApplyButton();
    void AppliedButton();
    // For the Apply face: applies the theme on show and closes the popup.
    void ApplyCharacter();

    // Scene references. button's children 1 and 2 are the Apply and Applied faces; each slot
    // of temp carries a UI image, slot i for icon number i + 1.
    Ref<Shop> shopMgr;
    // Not a scene object: the one shared sprite set, which lives for the whole run.
    const CardIconConfig* iconConfig = nullptr;
    Ref<Text> titleText;
    // Shown for a theme colour-blind players tell apart; optional.
    Ref<GameObject> colourSafeMark;
    ColourSafeThemes colourSafe;
    Ref<GameObject> button;
    std::vector<Ref<GameObject>> temp;

  private:
    GameIcon gameIconID = GameIcon::DEFAULT;
};

}  // namespace om
