#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om {

// One symbol of a player's deck: a picture they brought or a word they typed.
struct PlayerSymbol {
    enum class Kind : int { Picture = 0, Word = 1 };
    int64_t id = 0;  // the store's number for it; 0 until stored
    Kind kind = Kind::Word;
    // The word, or the picture's file name, which names it in the look-alike warnings.
    std::string label;
    // A picture's pixels as a square PNG of PlayerPictures::kSide pixels; empty for a word.
    std::vector<uint8_t> png;
};

}  // namespace om
