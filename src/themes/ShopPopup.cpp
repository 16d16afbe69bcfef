/*
 * Fills the detail popup from gameIconID and passes the player's choice on to the shop.
 * SetGameIconID has to come before ListView, which looks up the title, the mark and the sprites by
 * it. The two face methods change only how the button looks.
 */
#include "themes/ShopPopup.h"

#include <algorithm>

#include "core/CardIconConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Log.h"
#include "platform/text/Tr.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "themes/Shop.h"
#include "themes/ShopFaces.h"

namespace om {

// The result is the translation key: ListView puts it through Tr, while ThemePictures compares
// names with it as it is.
std::string ShopPopup::ThemeTitle(GameIcon icon) {
    switch (icon) {
        case GameIcon::DEFAULT:
            return TrKey("Default");
        case GameIcon::FOOD:
            return TrKey("Food");
        case GameIcon::CUTE:
            return TrKey("Cute");
        case GameIcon::SEAANIMAL:
            return TrKey("Sea Animal");
        case GameIcon::ANIMAL1:
            return TrKey("Animal1");
        case GameIcon::ANIMAL2:
            return TrKey("Animal2");
        case GameIcon::ANIMAL3:
            return TrKey("Animal3");
        case GameIcon::ANIMAL4:
            return TrKey("Animal4");
        case GameIcon::MONSTER:
            return TrKey("Monster");
    }
    // Reached by a player's deck, whose value matches no case.
    return {};
}

std::vector<RequiredRef> ShopPopup::RequiredRefs() const {
    bool bAllSlots = temp.size() >= static_cast<size_t>(CardIconConfig::kIconCount);
    for (const Ref<GameObject>& slot : temp)
        bAllSlots = bAllSlots && slot;
    return {{"shopMgr", shopMgr},
            {"iconConfig", iconConfig != nullptr},
            {"titleText", titleText},
            {"button", button},
            {"temp", bAllSlots}};
}

void ShopPopup::ListView() {
    if (titleText)
        titleText->text = Tr(ThemeTitle(gameIconID));
    if (colourSafeMark)
        colourSafeMark->SetActive(colourSafe.IsSafe(gameIconID));
    const std::vector<Sprite>* sprites = iconConfig ? iconConfig->ListFor(gameIconID) : nullptr;
    if (!sprites) {
        DebugLog("Shop: no sprites for theme " + std::to_string(static_cast<int>(gameIconID)));
        return;
    }
    const size_t want = CardIconConfig::kIconCount;
    // The smallest of the three keeps i inside both lists: with 57 slots and 50 sprites, slots 0
    // to 49 are set and the rest are not touched.
    const size_t count = std::min({want, temp.size(), sprites->size()});
    if (count < want)
        DebugLog("Shop: only " + std::to_string(count) + " of the theme's icons can be shown");
    for (size_t i = 0; i < count; ++i) {
        Image* image = temp[i] ? temp[i]->GetComponent<Image>() : nullptr;
        if (image)
            image->sprite = (*sprites)[i];
    }
}

void ShopPopup::ApplyButton() {
    shop::ShowFace(button, shop::kApplyFace);
}

void ShopPopup::AppliedButton() {
    shop::ShowFace(button, shop::kAppliedFace);
}

void ShopPopup::ApplyCharacter() {
    if (!shopMgr)
        return;
    // ApplyIcon turns down a value that is no theme, but the popup closes either way.
    shopMgr->ApplyIcon(gameIconID);
    shopMgr->ClosePopup();
}

}  // namespace om
