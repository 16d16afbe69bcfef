/*
 * Answers for built-in themes and player decks alike: finding one by name, its title, its picture
 * count and the pictures themselves. A deck travels as a GameIcon worth kPlayerDeckBase plus its
 * store number, so Named adds the base and DeckId takes it off again before the store is asked.
 * Pictures cuts a built-in theme's icons from one atlas, and decodes or draws a deck's symbols one
 * by one.
 */
#include "themes/ThemePictures.h"

#include <algorithm>
#include <cctype>

#include "core/CardIconConfig.h"
#include "platform/render/PictureCodec.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerPictures.h"
#include "themes/ShopPopup.h"
#include "themes/WordTile.h"

namespace om {

namespace {

constexpr size_t kLargestAtlas = 64u * 1024u * 1024u;

// The result is false in every case, so a caller can report and leave with one return; a null why
// drops the reason.
bool Fail(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return false;
}

// Makes "Sea Animal" and "seaanimal" equal. The cast to unsigned char is needed because
// std::tolower is undefined for negative values other than EOF, which bytes outside ASCII can be.
std::string Folded(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

int DeckId(GameIcon theme) {
    return static_cast<int>(theme) - kPlayerDeckBase;
}

// One cell of an 8-column atlas, scaled to side.
Picture Cell(const Picture& atlas, int index, int side) {
    // A 1024 pixel atlas has cells of 128 pixels; index 10 is then column 2 of row 1, and its cut
    // starts at x0 = 256, y0 = 128.
    const int cell = atlas.width / CardIconConfig::kAtlasColumns;
    Picture cut(cell, cell);
    const int x0 = (index % CardIconConfig::kAtlasColumns) * cell;
    const int y0 = (index / CardIconConfig::kAtlasColumns) * cell;
    for (int y = 0; y < cell; ++y) {
        for (int x = 0; x < cell; ++x)
            cut.At(x, y) = atlas.At(x0 + x, y0 + y);
    }
    // The cut is already square, so CentredSquare does nothing but scale it.
    return cell == side ? cut : PlayerPictures::CentredSquare(cut, side);
}

}  // namespace

std::optional<GameIcon> ThemePictures::Named(const std::string& name,
                                             const PlayerDeckStore* decks) {
    // Built-in titles are tried first and win over a deck of the same name.
    for (int t = 0; t < kGameIconCount; ++t) {
        const auto theme = static_cast<GameIcon>(t);
        if (Folded(ShopPopup::ThemeTitle(theme)) == Folded(name))
            return theme;
    }
    if (decks) {
        if (auto deck = decks->Named(name))
            return static_cast<GameIcon>(kPlayerDeckBase + deck->id);
    }
    return std::nullopt;
}

std::vector<std::string> ThemePictures::AllTitles(const PlayerDeckStore* decks) {
    std::vector<std::string> titles;
    for (int t = 0; t < kGameIconCount; ++t)
        titles.push_back(ShopPopup::ThemeTitle(static_cast<GameIcon>(t)));
    if (decks) {
        for (const auto& deck : decks->List())
            titles.push_back(deck.name);
    }
    return titles;
}

std::string ThemePictures::Title(GameIcon theme, const PlayerDeckStore* decks) {
    if (IsBuiltInTheme(theme))
        return ShopPopup::ThemeTitle(theme);
    if (IsPlayerDeck(theme) && decks) {
        if (auto deck = decks->Find(DeckId(theme)))
            return deck->name;
    }
    return {};
}

int ThemePictures::PictureCount(GameIcon theme, const PlayerDeckStore* decks) {
    if (IsBuiltInTheme(theme))
        return CardIconConfig::kIconCount;
    if (IsPlayerDeck(theme) && decks) {
        if (auto deck = decks->Find(DeckId(theme)))
            return deck->symbols;
    }
    return 0;
}

bool ThemePictures::Pictures(GameIcon theme, int count, int side, const PictureCodec& codec,
                             const std::string& assetDir, const PlayerDeckStore* decks,
                             std::vector<Picture>& out, std::string* why, std::string* note) {
    // A failure partway through a deck leaves the pictures made so far in out, so callers must go
    // by the return value.
    out.clear();
    if (IsBuiltInTheme(theme)) {
        const std::string t = std::to_string(static_cast<int>(theme));
        std::string file = assetDir + "/print/theme" + t + ".png";
        std::vector<uint8_t> bytes;
        std::string reason;
        if (!codec.ReadAsset(file, kLargestAtlas, bytes, &reason)) {
            // An asset folder from before the print atlases: the screen's, less sharp.
            if (note)
                *note = "no print atlas " + file + " (" + reason + "); the screen's icons are used";
            // From here file and reason belong to the screen's atlas, so a later failure names
            // that one; the print atlas's reason survives only in note.
            file = assetDir + "/icons/theme" + t + ".png";
            if (!codec.ReadAsset(file, kLargestAtlas, bytes, &reason))
                return Fail(why, "cannot read " + file + ": " + reason);
        }
        Picture atlas;
        if (!codec.Decode(bytes, atlas, &reason))
            return Fail(why, file + ": " + reason);
        // Cell takes its row height from the width, so the atlas must be square for the last row
        // to lie inside it. A width below 8 would give cells of 0 pixels.
        if (atlas.width != atlas.height || atlas.width < CardIconConfig::kAtlasColumns)
            return Fail(why, file + ": not a square atlas");
        // Asking for more than the theme has is no error: a count of 60 gives 57 pictures.
        for (int k = 0; k < count && k < CardIconConfig::kIconCount; ++k)
            out.push_back(Cell(atlas, k, side));
        return true;
    }
    if (!IsPlayerDeck(theme) || !decks || !decks->Find(DeckId(theme)))
        return Fail(why, "no such theme");
    int index = 0;
    for (const PlayerSymbol& symbol : decks->Symbols(DeckId(theme))) {
        // A deck with fewer symbols than count likewise gives what it has and succeeds.
        if (index >= count)
            break;
        Picture picture;
        std::string reason;
        if (symbol.kind == PlayerSymbol::Kind::Word) {
            if (!WordTile::Draw(codec, symbol.label, static_cast<int>(symbol.id), side, picture,
                                &reason))
                return Fail(why, "the word " + symbol.label + ": " + reason);
        } else {
            if (!codec.Decode(symbol.png, picture, &reason))
                return Fail(why, "the picture " + symbol.label + ": " + reason);
            // Stored pictures are square, so comparing the width is enough; one already at the
            // asked size is used without resampling.
            if (picture.width != side)
                picture = PlayerPictures::CentredSquare(picture, side);
        }
        out.push_back(std::move(picture));
        ++index;
    }
    return true;
}

}  // namespace om
