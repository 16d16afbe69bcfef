#pragma once

#include <string>

#include "core/GameEnums.h"
#include "print/PrintJob.h"

namespace om {

class PictureCodec;
class PlayerDeckStore;

// A theme's or a player's deck's print job, for the shop's print popup and the command line:
// the level's deck table with the theme's pictures at the print size and the game's fonts.
struct DeckPrint {
    // False and a one-line reason when the theme is not there or holds too few pictures for
    // the level; note tells of a print made from less sharp pictures.
    static bool MakeJob(GameIcon theme, GameLevel level, Paper paper, const PictureCodec& codec,
                        const std::string& assetDir, const PlayerDeckStore* decks, PrintJob& job,
                        std::string* why, std::string* note = nullptr);
    // The PDF of the theme's deck and the file name it goes by.
    static bool Render(GameIcon theme, GameLevel level, Paper paper, const PictureCodec& codec,
                       const std::string& assetDir, const PlayerDeckStore* decks,
                       std::vector<uint8_t>& pdf, std::string& fileName, std::string* why,
                       std::string* note = nullptr);
};

}  // namespace om
