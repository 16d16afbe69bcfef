/*
 * Runs the window for one player deck, held as an id and looked up in the store again for each
 * action. An action typically changes the store, tells PlayerDecks through Changed when symbols or
 * the deck itself changed, reports through Say, redraws with Show and then calls onChanged. Open
 * sets the id and clears the selection and the delete question before anything is drawn. Selection
 * is a slot index that SelectSlot sets and RemoveSelected uses up.
 */
#include "themes/DeckPopup.h"

#include "core/CardIconConfig.h"
#include "core/GameManager.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextField.h"
#include "themes/DeckImport.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerDecks.h"
#include "themes/PlayerPictures.h"
#include "themes/PrintPopup.h"
#include "themes/Shop.h"
#include "themes/ThemePictures.h"
#include "themes/WordTile.h"

namespace om {

namespace {
const Color kSlotEmpty = Color::Rgba8(255, 255, 255, 140);
const Color kSlotFull = Color::Rgba8(255, 255, 255, 255);
const Color kSlotPicked = Color::Rgba8(255, 86, 150);

// May be null, so callers check it before they reach for the store.
PlayerDecks* Decks() {
    return PlayerDecks::Instance();
}
}  // namespace

std::vector<RequiredRef> DeckPopup::RequiredRefs() const {
    // All slots are reported as one entry: it holds when there are exactly 57 and every one of
    // them is set.
    bool bSlots = slots.size() == static_cast<size_t>(DeckImport::kMostSymbols);
    for (const auto& s : slots)
        bSlots = bSlots && s;
    return {{"root", root},
            {"titleText", titleText},
            {"nameField", nameField},
            {"wordField", wordField},
            {"counts", counts},
            {"lookAlikes", lookAlikes},
            {"message", message},
            {"slots", bSlots},
            {"applyLabel", applyLabel},
            {"deleteLabel", deleteLabel},
            {"removeButton", removeButton},
            {"shopMgr", shopMgr},
            {"printPopup", printPopup}};
}

bool DeckPopup::IsOpen() const {
    return root && root->ActiveSelf();
}

void DeckPopup::Open(int id) {
    PlayerDecks* decks = Decks();
    // An unknown id changes nothing: a popup that is already open stays on its deck.
    if (!decks || !decks->Store().Find(id))
        return;
    // Set before the calls below, because CheckLookAlikes and Show both read the deck through this
    // id.
    deckId = id;
    selected = -1;
    bDeleteAsked = false;
    if (root)
        root->SetActive(true);
    if (nameField)
        nameField->SetValue(decks->Store().Find(id)->name);
    if (wordField)
        wordField->SetValue("");
    // An empty list wipes the message left from the deck shown before.
    Say({});
    CheckLookAlikes();
    Show();
}

void DeckPopup::Close() {
    if (nameField)
        nameField->Blur();
    if (wordField)
        wordField->Blur();
    if (root)
        root->SetActive(false);
}

// Replaces the message on screen. Five lines show the first two followed by "(and 3 more)", so
// callers put the most important line first.
void DeckPopup::Say(const std::vector<std::string>& lines) {
    if (!message)
        return;
    // Every line goes to the log; the screen has room for two.
    constexpr size_t kShown = 2;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
        DebugLog("Deck: " + lines[i]);
        if (i < kShown)
            text += (text.empty() ? "" : "\n") + lines[i];
    }
    if (lines.size() > kShown)
        text += " " + TrFormat("(and {0} more)", {std::to_string(lines.size() - kShown)});
    message->text = text;
}

// Decodes and compares all the deck's pictures, so it runs when the popup opens and when symbols
// are added from files or removed, not on every redraw. Without pairs the line becomes empty.
void DeckPopup::CheckLookAlikes() {
    PlayerDecks* decks = Decks();
    PictureCodec* codec = Engine::Get().Pictures();
    if (!lookAlikes || !decks || !codec)
        return;
    lookAlikes->text =
        DeckImport::LookAlikeLine(DeckImport::LookAlikes(decks->Store().Symbols(deckId), *codec));
    if (!lookAlikes->text.empty())
        DebugLog("Deck: " + lookAlikes->text);
}

// Redraws everything but the message, the look-alike line and the input fields from the stored
// deck and the popup's own state. Call it after any change to selected or bDeleteAsked, or the
// slots and button labels stay behind.
void DeckPopup::Show() {
    PlayerDecks* decks = Decks();
    if (!decks)
        return;
    const auto deck = decks->Store().Find(deckId);
    // The deck is no longer in the store, so there is nothing left to show.
    if (!deck)
        return Close();
    if (titleText)
        titleText->text = deck->name;
    if (counts) {
        counts->text = TrFormat("{0} symbols: {1}",
                                {std::to_string(deck->symbols), DeckImport::Plays(deck->symbols)});
    }
    const std::vector<Sprite>* sprites = decks->Sprites(PlayerDecks::ThemeOf(deckId));
    for (size_t i = 0; i < slots.size(); ++i) {
        Image* image = slots[i] ? slots[i]->GetComponent<Image>() : nullptr;
        if (!image)
            continue;
        // Sprites fill the slots from the front: with 12 of them, slots 0 to 11 get a picture and
        // the rest are blanked. No sprite list at all blanks every slot.
        const bool bFull = sprites && i < sprites->size();
        image->sprite = bFull ? (*sprites)[i] : Sprite{};
        // The picked colour is tested first, so it wins over full and empty.
        image->color = static_cast<int>(i) == selected ? kSlotPicked
                       : bFull                         ? kSlotFull
                                                       : kSlotEmpty;
    }
    if (removeButton)
        removeButton->interactable = selected >= 0;
    GameManager* gm = GameManager::Instance();
    const bool bApplied = gm && gm->gameIcon == PlayerDecks::ThemeOf(deckId);
    if (applyLabel) {
        applyLabel->text = bApplied ? Tr("Applied") : Tr("Apply");
    }
    if (deleteLabel)
        deleteLabel->text = bDeleteAsked ? Tr("Sure?") : Tr("Delete");
}

void DeckPopup::AddPictures(const std::vector<std::string>& paths) {
    PlayerDecks* decks = Decks();
    PictureCodec* codec = Engine::Get().Pictures();
    if (!decks || !codec)
        return Say({Tr("Pictures cannot be read here.")});
    const DeckImport::Report report =
        DeckImport::AddPictures(decks->Store(), deckId, paths, *codec);
    std::vector<std::string> lines = report.lines;
    // The summary goes to the front because the screen has two lines: with three pictures added
    // and two files refused, it shows the count, the first reason and "(and 1 more)".
    if (report.added > 0) {
        // A page's picker hands its files over one at a time: one picture is named.
        lines.insert(lines.begin(),
                     report.added == 1 && paths.size() == 1
                         ? TrFormat("{0} added.", {PlayerPictures::NameOf(paths.front())})
                         : TrFormat("{0} pictures added.", {std::to_string(report.added)}));
        // Comes before Show, which asks PlayerDecks for the deck's sprites.
        decks->Changed(deckId);
        CheckLookAlikes();
    }
    Say(lines);
    Show();
    if (onChanged)
        onChanged();
}

void DeckPopup::AddWord() {
    PlayerDecks* decks = Decks();
    if (!decks || !wordField)
        return;
    const DeckImport::Report report =
        DeckImport::AddWord(decks->Store(), deckId, wordField->Value());
    // A refused word stays in the field so that the player can correct it. Look-alikes are not
    // checked again, since that search skips words.
    if (report.added > 0) {
        Say({TrFormat("{0} added.", {WordTile::Tidy(wordField->Value())})});
        wordField->SetValue("");
        decks->Changed(deckId);
    } else {
        Say(report.lines);
    }
    Show();
    if (onChanged)
        onChanged();
}

void DeckPopup::PickPictures() {
    PlayerFiles* files = Engine::Get().Files();
    // Without file access, or when the picker does not start, the player is told to drop files
    // instead.
    if (files && files->PickPictures())
        return Say({Tr("Choose pictures: they join the deck as they arrive.")});
    Say({Tr("Drop picture files (PNG, JPEG, GIF, BMP) on this window to add them.")});
}

void DeckPopup::Rename() {
    PlayerDecks* decks = Decks();
    if (!decks || !nameField)
        return;
    const std::string name = WordTile::Tidy(nameField->Value());
    // Looks among themes and decks alike. A match with this deck itself is let through, so keeping
    // the same name is not refused as taken.
    const auto other = ThemePictures::Named(name, &decks->Store());
    std::string why;
    if (name.empty()) {
        Say({Tr("Type the deck's new name first.")});
    } else if (other && *other != PlayerDecks::ThemeOf(deckId)) {
        Say({IsBuiltInTheme(*other) ? TrFormat("{0} is taken: a theme has that name.", {name})
                                    : TrFormat("{0} is taken: a deck has that name.", {name})});
    } else if (!decks->Store().Rename(deckId, name, &why)) {
        Say({TrFormat("Cannot rename: {0}", {why})});
    } else {
        Say({TrFormat("Renamed {0}.", {name})});
    }
    Show();
    if (onChanged)
        onChanged();
}

// The first press sets the flag and changes the button's label, and the second does the work. Open
// and a failed delete clear the flag, so the question is asked anew after either.
void DeckPopup::Delete() {
    if (!bDeleteAsked) {
        bDeleteAsked = true;
        Say({Tr("Press Sure? to delete this deck for good.")});
        return Show();
    }
    PlayerDecks* decks = Decks();
    if (!decks)
        return;
    GameManager* gm = GameManager::Instance();
    // A deck that is gone cannot stay the applied one.
    if (gm && gm->gameIcon == PlayerDecks::ThemeOf(deckId) && shopMgr)
        shopMgr->ApplyIcon(GameIcon::DEFAULT);
    std::string why;
    if (!decks->Store().Delete(deckId, &why)) {
        bDeleteAsked = false;
        Say({TrFormat("Cannot delete: {0}", {why})});
        return Show();
    }
    decks->Changed(deckId);
    // Closed before onChanged runs, so the listener finds the popup already shut and the deck
    // gone.
    Close();
    if (onChanged)
        onChanged();
}

void DeckPopup::Apply() {
    PlayerDecks* decks = Decks();
    const auto deck = decks ? decks->Store().Find(deckId) : std::nullopt;
    if (!deck || !shopMgr)
        return;
    // The easy level's need is the least a deck must have to be applied: if that were 13, a deck
    // of 10 would be told "3 more".
    const int need = CardIconConfig::IconsOfLevel(GameLevel::EASY);
    if (deck->symbols < need)
        return Say({TrFormat("A deck plays with {0} symbols or more: {1} more.",
                             {std::to_string(need), std::to_string(need - deck->symbols)})});
    shopMgr->ApplyIcon(PlayerDecks::ThemeOf(deckId));
    Say({TrFormat("Applied: your games deal {0} where it fills the level, else Default.",
                  {deck->name})});
    Show();
    if (onChanged)
        onChanged();
}

void DeckPopup::Print() {
    if (printPopup)
        printPopup->Open(PlayerDecks::ThemeOf(deckId));
}

// Presses on empty slots are ignored, and a second press on the picked slot lets it go. The
// message counts from one, so index 0 reads "Symbol 1".
void DeckPopup::SelectSlot(int index) {
    PlayerDecks* decks = Decks();
    const auto deck = decks ? decks->Store().Find(deckId) : std::nullopt;
    if (!deck || index >= deck->symbols)
        return;
    selected = selected == index ? -1 : index;
    if (selected >= 0) {
        const auto symbols = decks->Store().Symbols(deckId, false);
        Say({TrFormat("Symbol {0}: {1}. Remove takes it out.",
                      {std::to_string(index + 1), symbols[static_cast<size_t>(index)].label})});
    }
    Show();
}

void DeckPopup::RemoveSelected() {
    PlayerDecks* decks = Decks();
    if (!decks || selected < 0)
        return;
    const auto symbols = decks->Store().Symbols(deckId, false);
    // The list is read afresh, so the index is checked again before it is used.
    if (selected >= static_cast<int>(symbols.size()))
        return;
    // Refers into the local list, so the label can still be named after the store has dropped the
    // symbol. Removal goes by the symbol's id, not by its slot.
    const PlayerSymbol& symbol = symbols[static_cast<size_t>(selected)];
    std::string why;
    if (!decks->Store().Remove(deckId, symbol.id, &why)) {
        Say({TrFormat("Cannot remove: {0}", {why})});
    } else {
        Say({TrFormat("{0} taken out.", {symbol.label})});
        decks->Changed(deckId);
        CheckLookAlikes();
    }
    // Cleared whether or not the removal worked: after it, the same index could mean another
    // symbol, and a second press on Remove would take out one the player never picked.
    selected = -1;
    Show();
    if (onChanged)
        onChanged();
}

}  // namespace om
