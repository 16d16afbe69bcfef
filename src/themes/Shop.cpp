/*
 * Orders the theme entries, opens the detail popup for one of them and applies a theme. An entry's
 * click arrives in OpenDetailView, which hands the theme to the ShopPopup; the popup comes back
 * through ApplyIcon and then ClosePopup. The game manager's gameIcon is the state shared with the
 * entries, which read it to choose their face, while the preference keeps the choice for the next
 * launch.
 */
#include "themes/Shop.h"

#include <string>

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerDecks.h"
#include "themes/ShopListItem.h"
#include "themes/ShopPopup.h"

namespace om {

namespace {
// A built-in theme, or a player's deck that is there.
bool IsTheme(GameIcon icon) {
    if (IsBuiltInTheme(icon))
        return true;
    PlayerDecks* decks = PlayerDecks::Instance();
    // DeckOf is reached only for a value in the player deck range, and the store only when there
    // is an instance.
    return IsPlayerDeck(icon) && decks && decks->Store().Find(PlayerDecks::DeckOf(icon));
}
std::string Number(GameIcon icon) {
    return std::to_string(static_cast<int>(icon));
}
// Null both for a null entry and for one without the component, so callers need a single test.
ShopListItem* ItemOf(const GameObject* entry) {
    return entry ? entry->GetComponent<ShopListItem>() : nullptr;
}
}  // namespace

std::vector<RequiredRef> Shop::RequiredRefs() const {
    bool bAllEntries = itemList.size() == static_cast<size_t>(kGameIconCount);
    for (const Ref<GameObject>& entry : itemList)
        bAllEntries = bAllEntries && entry;
    return {{"detailViewPopup", detailViewPopup},
            {"backButton", backButton},
            {"itemList", bAllEntries},
            {"MyList", MyList}};
}

void Shop::Awake() {
    if (backButton)
        backButton->AddListener([this] { ClickBackButton(); });
    // The default theme's entry stays where the scene put it; the eight others follow it in
    // theme order.
    for (int i = static_cast<int>(GameIcon::FOOD); i < kGameIconCount; ++i)
        RefreshList(static_cast<GameIcon>(i));
}

GameObject* Shop::Entry(GameIcon icon) const {
    // The cast would turn a negative value into a huge index, so the range tests come before the
    // element is read.
    const auto index = static_cast<size_t>(icon);
    if (!IsBuiltInTheme(icon) || index >= itemList.size() || !itemList[index]) {
        DebugLog("Shop: no list entry for theme " + Number(icon));
        return nullptr;
    }
    return itemList[index];
}

void Shop::RefreshList(GameIcon gameicon) {
    GameObject* entry = Entry(gameicon);
    if (!entry || !MyList)
        return;
    entry->SetParent(MyList, false);
    entry->SetAsLastSibling();
}

void Shop::OpenDetailView(GameIcon icon) {
    if (!detailViewPopup)
        return;
    GameObject* holder = detailViewPopup->Child(1);
    ShopPopup* popup = holder ? holder->GetComponent<ShopPopup>() : nullptr;
    if (!popup) {
        DebugLog("Shop: the detail popup has no ShopPopup at child 1");
        return;
    }
    detailViewPopup->SetActive(true);
    // ListView reads the theme set here, so this call comes first. The face then follows the
    // entry's own flag; a theme without an entry gets the Apply face.
    popup->SetGameIconID(icon);
    popup->ListView();
    const ShopListItem* item = ItemOf(Entry(icon));
    if (item && item->IsApplied()) {
        popup->AppliedButton();
    } else {
        popup->ApplyButton();
    }
}

void Shop::ApplyIcon(GameIcon gameicon) {
    // Only a theme may reach the store: a bad value would be the next launch's theme.
    if (!IsTheme(gameicon)) {
        DebugLog("Shop: " + Number(gameicon) + " is no theme; the applied theme stays");
        return;
    }
    // The manager must have the new theme before the entries are touched: MyList_Applied_ChangeBtn
    // compares against it and does nothing on a mismatch.
    if (GameManager* gm = GameManager::Instance())
        gm->gameIcon = gameicon;
    Engine::Get().Prefs().SetInt(keys::kCurIcon, static_cast<int>(gameicon));
    const auto applied = static_cast<size_t>(gameicon);
    // A player's deck has no entry of the theme list: every entry there shows Apply.
    if (IsBuiltInTheme(gameicon)) {
        if (ShopListItem* item = ItemOf(Entry(gameicon)))
            item->MyList_Applied_ChangeBtn();
    }
    // Resetting every other entry clears the previous theme's mark without having to remember
    // which it was. With theme 3 applied, entries 0 to 2 and 4 to 8 go back to Apply.
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (i == applied)
            continue;
        if (ShopListItem* item = ItemOf(itemList[i]))
            item->MyList_Apply_ChangeBtn();
    }
}

void Shop::ClosePopup() {
    if (detailViewPopup)
        detailViewPopup->SetActive(false);
}

bool Shop::OnBack() {
    if (detailViewPopup && detailViewPopup->ActiveInHierarchy()) {
        ClosePopup();
    } else {
        ClickBackButton();
    }
    return true;
}

void Shop::ClickBackButton() {
    Engine::Get().LoadScene("Menu");
}

}  // namespace om
