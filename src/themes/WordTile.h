#pragma once

#include <string>

#include "platform/render/Picture.h"

namespace om {

class PictureCodec;

// A word of a player's deck drawn as a tile: a rounded square in one of a few colours with
// the word in the game's bold font, on as many as three lines, as large as fits; a word too
// long for a line even at the smallest size is narrowed to fit.
class WordTile {
  public:
    static constexpr int kLongestWord = 24;  // characters

    // The tile of the deck's index-th symbol (which picks its colour), side x side pixels.
    static bool Draw(const PictureCodec& codec, const std::string& word, int index, int side,
                     Picture& out, std::string* why);
    // The word as a player typed it, tidied: spaces at its ends dropped and runs of them
    // made one. Empty when nothing is left.
    static std::string Tidy(const std::string& typed);
    // Characters (not bytes) of UTF-8 text.
    static int Characters(const std::string& text);
};

}  // namespace om
