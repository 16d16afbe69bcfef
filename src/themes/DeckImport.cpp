#include "themes/DeckImport.h"

#include <algorithm>
#include <cctype>

#include "likeness/IconLikeness.h"
#include "platform/render/PictureCodec.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerPictures.h"
#include "themes/WordTile.h"

namespace om {

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

DeckImport::Report DeckImport::AddPictures(PlayerDeckStore& decks, int deckId,
                                           const std::vector<std::string>& paths,
                                           const PictureCodec& codec) {
    Report report;
    const auto deck = decks.Find(deckId);
    if (!deck) {
        report.lines.push_back("no such deck");
        report.bStored = false;
        return report;
    }
    int room = kMostSymbols - deck->symbols;
    std::vector<PlayerSymbol> pictures;
    for (const std::string& path : paths) {
        const std::string name = FileName(path);
        if (room <= 0) {
            report.lines.push_back(name + ": left out, the deck is full (" +
                                   std::to_string(kMostSymbols) + " symbols)");
            continue;
        }
        PlayerSymbol symbol;
        std::string why;
        if (!PlayerPictures::FromFile(codec, path, symbol, &why)) {
            report.lines.push_back(name + ": " + why);
            continue;
        }
        pictures.push_back(std::move(symbol));
        --room;
    }
    if (pictures.empty())
        return report;
    std::string why;
    if (!decks.Add(deckId, pictures, &why)) {
        report.lines.push_back("cannot store the pictures (" + why + "); none was added");
        report.bStored = false;
        return report;
    }
    report.added = static_cast<int>(pictures.size());
    return report;
}

DeckImport::Report DeckImport::AddWord(PlayerDeckStore& decks, int deckId,
                                       const std::string& typed) {
    Report report;
    const std::string word = WordTile::Tidy(typed);
    const auto deck = decks.Find(deckId);
    auto refuse = [&](const std::string& line) {
        report.lines.push_back(line);
        return report;
    };
    if (!deck)
        return refuse("no such deck");
    if (word.empty())
        return refuse("type a word first");
    if (WordTile::Characters(word) > WordTile::kLongestWord) {
        return refuse(word + ": too long (at most " + std::to_string(WordTile::kLongestWord) +
                      " letters)");
    }
    if (deck->symbols >= kMostSymbols)
        return refuse(word + ": left out, the deck is full (" + std::to_string(kMostSymbols) +
                      " symbols)");
    for (const PlayerSymbol& s : decks.Symbols(deckId, false)) {
        if (s.kind == PlayerSymbol::Kind::Word && Lower(s.label) == Lower(word))
            return refuse(word + ": already in the deck");
    }
    PlayerSymbol symbol;
    symbol.kind = PlayerSymbol::Kind::Word;
    symbol.label = word;
    std::string why;
    if (!decks.Add(deckId, {symbol}, &why)) {
        report.bStored = false;
        return refuse("cannot store " + word + " (" + why + ")");
    }
    report.added = 1;
    return report;
}

std::vector<std::pair<std::string, std::string>> DeckImport::LookAlikes(
    const std::vector<PlayerSymbol>& symbols, const PictureCodec& codec) {
    std::vector<const PlayerSymbol*> pictures;
    std::vector<IconLikeness> looks;
    for (const PlayerSymbol& s : symbols) {
        if (s.kind != PlayerSymbol::Kind::Picture)
            continue;
        Picture picture;
        if (!codec.Decode(s.png, picture, nullptr))
            continue;
        looks.emplace_back(
            RgbaImage::FromBytes(reinterpret_cast<const uint8_t*>(picture.rgba.data()),
                                 picture.width, picture.height, picture.width * 4, false));
        pictures.push_back(&s);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < looks.size(); ++i) {
        for (size_t j = i + 1; j < looks.size(); ++j) {
            if (looks[i].Compare(looks[j]).Score() < 1.0f)
                pairs.emplace_back(pictures[i]->label, pictures[j]->label);
        }
    }
    return pairs;
}

std::string DeckImport::LookAlikeLine(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string line;
    for (const auto& [a, b] : pairs) {
        if (!line.empty())
            line += "; ";
        line += a + " and " + b;
    }
    return line.empty() ? line : "Look alike: " + line;
}

}  // namespace om
