#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/render/Picture.h"

namespace om {

class PictureCodec;
class PlayerDeckStore;

// What printing a theme needs to know of it, for the shop and the command line alike: its
// title, how many pictures it holds, and its icons' pictures at the print size.
class ThemePictures {
  public:
    // The theme a name means: a built-in theme's title in any case, spaces optional
    // ("Sea Animal", "seaanimal"), else a player's deck of that name.
    static std::optional<GameIcon> Named(const std::string& name, const PlayerDeckStore* decks);
    // The built-in themes' titles and the player's decks' names, in the shop's order.
    static std::vector<std::string> AllTitles(const PlayerDeckStore* decks);
    // The title of a built-in theme or the name of a player's deck; empty for neither.
    static std::string Title(GameIcon theme, const PlayerDeckStore* decks);
    // How many pictures the theme holds (57 for a built-in one).
    static int PictureCount(GameIcon theme, const PlayerDeckStore* decks);

    // The pictures of icons 1 to count, side x side pixels: a built-in theme's from its
    // print atlas ("print/themeN.png", or the screen's atlas when that is missing, with a
    // line in note), a player's deck's from the store, its words drawn as tiles.
    static bool Pictures(GameIcon theme, int count, int side, const PictureCodec& codec,
                         const std::string& assetDir, const PlayerDeckStore* decks,
                         std::vector<Picture>& out, std::string* why, std::string* note = nullptr);
};

}  // namespace om
