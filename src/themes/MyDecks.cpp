/*
 * Runs a page of deck rows over the store that PlayerDecks owns. Refresh lists the store into the
 * rows and keeps the shown decks' ids in rowDecks, which OpenRow uses to turn a row number into a
 * deck. New decks come from the name field through MakeDeck or from dropped files through Update;
 * both go through NewDeck, then Refresh, then the popup. Start also hooks Refresh to the popup's
 * onChanged, so the rows follow edits made there.
 */
#include "themes/MyDecks.h"

#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "themes/DeckImport.h"
#include "themes/DeckPopup.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerDecks.h"
#include "themes/ThemePictures.h"
#include "themes/WordTile.h"

namespace om {

namespace {
Text* LabelOf(GameObject* row, const char* name) {
    GameObject* child = row ? row->FindChild(name) : nullptr;
    return child ? child->GetComponent<Text>() : nullptr;
}
}  // namespace

std::vector<RequiredRef> MyDecks::RequiredRefs() const {
    bool bRows = rows.size() == static_cast<size_t>(kMostDecks);
    for (const auto& r : rows)
        bRows = bRows && r;
    return {{"newName", newName},
            {"message", message},
            {"rows", bRows},
            {"hint", hint},
            {"popup", popup}};
}

void MyDecks::Start() {
    // The handlers hold a Ref and test it before use, because the popup and the field keep them
    // and could call after this page is gone.
    if (popup)
        popup->onChanged = [self = Ref<MyDecks>(this)] {
            if (self)
                self->Refresh();
        };
    if (newName)
        newName->onSubmit = [self = Ref<MyDecks>(this)] {
            if (self)
                self->MakeDeck();
        };
    if (hint) {
        PlayerFiles* files = Engine::Get().Files();
        hint->text = files && files->CanPickPictures()
                         ? Tr("Make a deck, then add pictures from your phone or type words.")
                         : Tr("Make a deck, then drop pictures on this window or type words.");
    }
    Refresh();
}

void MyDecks::Refresh() {
    PlayerDecks* decks = PlayerDecks::Instance();
    if (!decks)
        return;
    const auto list = decks->Store().List();
    // Once there are decks, just the no-decks line is cleared: another message, such as a failure
    // from NewDeck, stays through a refresh.
    if (message && list.empty())
        message->text = Tr("No decks of your own yet.");
    else if (message && message->text == Tr("No decks of your own yet."))
        message->text = "";
    GameManager* gm = GameManager::Instance();
    // Ids are pushed in list order, so rowDecks[i] belongs to rows[i] as long as no row is null,
    // which RequiredRefs asks for. With 2 decks, rows 0 and 1 show and rowDecks has size 2.
    rowDecks.clear();
    for (size_t i = 0; i < rows.size(); ++i) {
        GameObject* row = rows[i];
        if (!row)
            continue;
        const bool bShown = i < list.size();
        row->SetActive(bShown);
        if (!bShown)
            continue;
        const auto& deck = list[i];
        rowDecks.push_back(deck.id);
        const bool bApplied = gm && gm->gameIcon == PlayerDecks::ThemeOf(deck.id);
        if (Text* title = LabelOf(row, "Title"))
            title->text = deck.name;
        if (Text* info = LabelOf(row, "Info")) {
            const std::string count = std::to_string(deck.symbols);
            const std::string plays = DeckImport::Plays(deck.symbols);
            info->text = bApplied ? TrFormat("Applied, {0} symbols: {1}", {count, plays})
                                  : TrFormat("{0} symbols: {1}", {count, plays});
        }
    }
}

int MyDecks::NewDeck(const std::string& typed) {
    PlayerDecks* decks = PlayerDecks::Instance();
    if (!decks)
        return 0;
    // RequiredRefs wants exactly kMostDecks rows, so a deck made under this limit has a row to
    // show it.
    if (static_cast<int>(decks->Store().List().size()) >= kMostDecks) {
        if (message)
            message->text = TrFormat("You have {0} decks: delete one to make another.",
                                     {std::to_string(kMostDecks)});
        return 0;
    }
    const std::string name = WordTile::Tidy(typed);
    // If Cats is taken, the loop tries Cats 2, then Cats 3, and stops at the first name not found.
    std::string free = name;
    // A theme's or deck's name stays theirs: the new deck takes the next free one.
    for (int n = 2; ThemePictures::Named(free, &decks->Store()); ++n)
        free = name + " " + std::to_string(n);
    std::string why;
    const int id = decks->Store().Create(free, &why);
    if (id == 0 && message)
        message->text = TrFormat("Cannot make the deck: {0}", {why});
    return id;
}

void MyDecks::MakeDeck() {
    const std::string name = newName ? WordTile::Tidy(newName->Value()) : std::string();
    if (name.empty()) {
        if (message)
            message->text = Tr("Type a name for the new deck first.");
        return;
    }
    const int id = NewDeck(name);
    if (id == 0)
        return;
    if (message)
        message->text = "";
    // A null newName gives an empty name and returns above, so it is set here. The field is
    // cleared only after success: a failed name stays to be edited.
    newName->SetValue("");
    Refresh();
    if (popup)
        popup->Open(id);
}

void MyDecks::OpenRow(int row) {
    // The bound is rowDecks, not rows, so a row without a deck opens nothing.
    if (row >= 0 && row < static_cast<int>(rowDecks.size()) && popup)
        popup->Open(rowDecks[static_cast<size_t>(row)]);
}

void MyDecks::Update() {
    const std::vector<std::string>& dropped = Engine::Get().DroppedFiles();
    if (dropped.empty() || !popup)
        return;
    // With the popup closed the drop gets a new deck, opened before AddPictures so that there is
    // an open deck to receive the files.
    if (!popup->IsOpen()) {
        const int id = NewDeck(Tr("My pictures"));
        if (id == 0)
            return;
        Refresh();
        popup->Open(id);
    }
    popup->AddPictures(dropped);
    if (PlayerFiles* files = Engine::Get().Files()) {
        for (const std::string& path : dropped)
            files->Release(path);
    }
}

}  // namespace om
