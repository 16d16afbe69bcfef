#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class PrintPopup;
class Shop;
class Text;
class TextField;

// One of the player's decks, opened from My decks: its symbols, how many more each level
// needs, the pictures that look alike, and what the player does with it: add pictures
// (dropped on the window, or the page's picker) and words, take a symbol out, rename,
// delete, apply and print it.
class DeckPopup : public Component {
  public:
    std::vector<RequiredRef> RequiredRefs() const override;

    void Open(int deckId);
    void Close();
    bool IsOpen() const;
    int DeckId() const { return deckId; }

    void AddPictures(const std::vector<std::string>& paths);
    void AddWord();
    void PickPictures();
    void Rename();
    // The first press asks again; the second deletes.
    void Delete();
    void Apply();
    void Print();
    // A symbol's slot: the first press picks it, Remove takes it out.
    void SelectSlot(int index);
    void RemoveSelected();

    // Scene references: the root, the title, the fields, the lines (counts, look-alikes,
    // the last change's messages), the symbol slots in order, the Apply button's label, the
    // Delete button's label, the Remove button, the shop and the print popup.
    Ref<GameObject> root;
    Ref<Text> titleText;
    Ref<TextField> nameField;
    Ref<TextField> wordField;
    Ref<Text> counts;
    Ref<Text> lookAlikes;
    Ref<Text> message;
    std::vector<Ref<GameObject>> slots;
    Ref<Text> applyLabel;
    Ref<Text> deleteLabel;
    Ref<Button> removeButton;
    Ref<Shop> shopMgr;
    Ref<PrintPopup> printPopup;
    // Runs after the deck changed, was renamed or went (My decks lists it again).
    std::function<void()> onChanged;

  private:
    void Show();
    void CheckLookAlikes();
    void Say(const std::vector<std::string>& lines);
    int deckId = 0;
    int selected = -1;
    bool bDeleteAsked = false;
};

}  // namespace om
