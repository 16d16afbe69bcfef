/*
 * Connects a list entry's button to the shop and keeps isApplied in step with the face shown.
 * Start takes the first state from the game manager; later changes come from Shop::ApplyIcon.
 */
#include "themes/ShopListItem.h"

#include "core/GameManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "themes/Shop.h"
#include "themes/ShopFaces.h"

namespace om {

namespace {
bool IsAppliedTheme(GameIcon icon) {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->gameIcon == icon;
}
}  // namespace

void ShopListItem::Start() {
    if (detailViewBtn)
        detailViewBtn->AddListener([this] { OpenDetailView(); });
    if (IsAppliedTheme(iconID)) {
        MyList_Applied_ChangeBtn();
    } else {
        MyList_Apply_ChangeBtn();
    }
}

void ShopListItem::OpenDetailView() {
    if (shopMgr)
        shopMgr->OpenDetailView(iconID);
}

void ShopListItem::MyList_Applied_ChangeBtn() {
    // With another theme in the manager, the flag and the face both stay as they were.
    if (!IsAppliedTheme(iconID))
        return;
    isApplied = true;
    if (detailViewBtn)
        shop::ShowFace(detailViewBtn->gameObject, shop::kAppliedFace);
}

void ShopListItem::MyList_Apply_ChangeBtn() {
    isApplied = false;
    if (detailViewBtn)
        shop::ShowFace(detailViewBtn->gameObject, shop::kApplyFace);
}

}  // namespace om
