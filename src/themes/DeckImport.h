#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/GameEnums.h"
#include "themes/PlayerSymbol.h"

namespace om {

class PictureCodec;
class PlayerDeckStore;

// Adds what a player brings to one of their decks: pictures from files, words they typed.
// What cannot be read or has no room gets a line of its own and is left out; the rest goes
// into the deck in one change, all of it or, when the store fails, none.
class DeckImport {
  public:
    // A deck holds one symbol for each icon of the largest deck.
    static constexpr int kMostSymbols = 57;

    struct Report {
        std::vector<std::string> lines;  // one for each file or word left out, and why
        int added = 0;
        bool bStored = true;  // false when the store failed and nothing was added
    };

    // The pictures of the files, in the order given.
    static Report AddPictures(PlayerDeckStore& decks, int deckId,
                              const std::vector<std::string>& paths, const PictureCodec& codec);
    static Report AddWord(PlayerDeckStore& decks, int deckId, const std::string& typed);

    // The pairs of the deck's pictures that a player would take for each other at a
    // glance, named by their labels, in the deck's order.
    static std::vector<std::pair<std::string, std::string>> LookAlikes(
        const std::vector<PlayerSymbol>& symbols, const PictureCodec& codec);
    // What a deck of that many symbols plays and how many more the next level needs:
    // "plays EASY; 10 more for NORMAL".
    static std::string Plays(int symbols);
    // The levels a deck of that many symbols fills.
    static std::vector<GameLevel> Levels(int symbols);
    // "Look alike: A and B; C and D" for the pairs, empty for none.
    static std::string LookAlikeLine(const std::vector<std::pair<std::string, std::string>>& pairs);
};

}  // namespace om
