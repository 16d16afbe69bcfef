#pragma once

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class Shop;

// One theme entry of the shop's list: its button opens the theme's detail popup, and its
// faces show whether the theme is applied.
class ShopListItem : public Component {
  public:
    void Start() override;
    std::vector<RequiredRef> RequiredRefs() const override {
        return {{"detailViewBtn", detailViewBtn}, {"shopMgr", shopMgr}};
    }

    // The button's click: opens this entry's theme in the detail popup.
    void OpenDetailView();
    // Applied face; only while the game manager's theme is this entry's.
    void MyList_Applied_ChangeBtn();
    // Apply face.
    void MyList_Apply_ChangeBtn();

    bool IsApplied() const { return isApplied; }

    GameIcon iconID = GameIcon::DEFAULT;

    // Scene references. detailViewBtn's children 1 and 2 are the Apply and Applied faces.
    Ref<Button> detailViewBtn;
    Ref<Shop> shopMgr;

  private:
    bool isApplied = false;
};

}  // namespace om
