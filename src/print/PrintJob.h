#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Deck.h"
#include "core/GameEnums.h"
#include "platform/render/Picture.h"
#include "print/PrintLayout.h"

namespace om {

// What one printed deck is made of.
struct PrintJob {
    std::string title;  // the theme's or the player's deck's name
    GameLevel level = GameLevel::EASY;
    Paper paper = Paper::A4;
    Deck deck;  // one row per card, as the game deals them at that level
    // The square picture of icon number k (1 and up), at the print size; false and a reason
    // when there is none.
    std::function<bool(int number, Picture& out, std::string* why)> picture;
    // The game's fonts, for the rules page.
    std::string fontFile;
    std::string boldFontFile;
    // The icons' turns and sizes: the same seed prints the same sheets.
    uint64_t seed = 1;
};

}  // namespace om
