#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class DeckPopup;
class GameObject;
class Text;
class TextField;

// The shop's My decks page: the player's decks, each row opening it in the deck popup, and a
// name field with a button that makes a new one. Pictures dropped on the window while the
// shop shows join the open deck, or make a new one.
class MyDecks : public Component {
  public:
    // The page has room for this many rows; a player deletes one to make another.
    static constexpr int kMostDecks = 6;

    std::vector<RequiredRef> RequiredRefs() const override;
    void Start() override;
    void Update() override;

    // The rows, from the store.
    void Refresh();
    // A deck named as the field says, opened at once.
    void MakeDeck();
    void OpenRow(int row);

    // Scene references: the name field, a line for what went wrong, the rows (each a button
    // with the labels "Title" and "Info"), a line under the list, and the deck popup.
    Ref<TextField> newName;
    Ref<Text> message;
    std::vector<Ref<GameObject>> rows;
    Ref<Text> hint;
    Ref<DeckPopup> popup;

  private:
    // A new deck of that name, or one after it that is free; 0 and a line when none can be made.
    int NewDeck(const std::string& name);
    std::vector<int> rowDecks;
};

}  // namespace om
