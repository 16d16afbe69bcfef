#pragma once

#include <vector>

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;

// The manager of the "Shop" scene: lists the nine icon themes, opens a theme's detail popup
// and applies a theme, which the next game's cards use and which is kept in the store.
class Shop : public Component {
  public:
    // Runs when the shop's object is created, before any entry starts.
    void Awake() override;
    // The popup, the back button, the list and all nine entries.
    std::vector<RequiredRef> RequiredRefs() const override;

    void OpenDetailView(GameIcon icon);
    void ApplyIcon(GameIcon gameicon);
    // Moves the theme's entry to the end of MyList.
    void RefreshList(GameIcon gameicon);
    void ClosePopup();
    void ClickBackButton();
    // The back key closes the detail popup when it is open, and otherwise leaves the shop.
    bool OnBack() override;

    // Scene references. detailViewPopup: the popup's root, inactive while closed, whose child 1
    // carries the ShopPopup. itemList: the nine entries, entry i with iconID i. MyList: the
    // container that shows the entries in child order.
    Ref<GameObject> detailViewPopup;
    Ref<Button> backButton;
    std::vector<Ref<GameObject>> itemList;
    Ref<GameObject> MyList;

  private:
    // The entry object of a theme, or nullptr (with a line saying why) when there is none.
    GameObject* Entry(GameIcon icon) const;
};

}  // namespace om
