/*
 * Turns picture files and typed words into symbols of a stored deck, and works out what the deck
 * can play and which of its pictures look alike. Both ways of adding first find the deck and its
 * free room, gather a line for whatever is refused, and then make one call to the store's Add. The
 * look-alike search clears plain backgrounds on decoded copies and compares every pair of
 * pictures; the stored pictures are not changed. The remaining functions turn a symbol count or a
 * list of pairs into levels and screen text.
 */
#include "themes/DeckImport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/CardIconConfig.h"
#include "likeness/IconLikeness.h"
#include "platform/render/PictureCodec.h"
#include "platform/text/Tr.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerPictures.h"
#include "themes/WordTile.h"

namespace om {

namespace {

std::string Lower(const std::string& s) {
    std::string out = s;
    // The lambda takes an unsigned char because tolower is undefined for the negative values that
    // a plain char can hold.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// A picture on a plain ground (a drawing on paper, an object on a wall) is seen at a glance by
// what stands on that ground, as an icon on the card is: the ground, the colour all round its
// edge, becomes clear. A photo whose edge is not one colour keeps it.
constexpr int kEdgeBand = 3;
constexpr float kPlainEdge = 0.6f;    // share of the edge within kGroundNear of its mean
constexpr float kGroundNear = 40.0f;  // RGB distance that still counts as the ground
constexpr float kGroundFar = 90.0f;   // and from which a pixel counts fully as the picture

// Averages the colour of a three-pixel band round the picture and, if enough of the band is close
// to that average, fades out every pixel near it. This goes by colour alone, not by position, so
// patches of the ground's colour inside the drawing go clear as well.
void ClearTheGround(Picture& p) {
    double sum[3] = {0, 0, 0};
    std::vector<uint32_t> edge;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            // Skips the inside. A picture six pixels or less in width or height has no inside, so
            // all of it counts as edge.
            if (x >= kEdgeBand && y >= kEdgeBand && x < p.width - kEdgeBand &&
                y < p.height - kEdgeBand)
                continue;
            edge.push_back(p.At(x, y));
            for (int c = 0; c < 3; ++c)
                sum[c] += (p.At(x, y) >> (8 * c)) & 0xFF;
        }
    }
    if (edge.empty())
        return;
    float mean[3];
    for (int c = 0; c < 3; ++c)
        mean[c] = static_cast<float>(sum[c] / edge.size());
    auto distance = [&](uint32_t q) {
        float d = 0;
        for (int c = 0; c < 3; ++c) {
            const float v = static_cast<float>((q >> (8 * c)) & 0xFF) - mean[c];
            d += v * v;
        }
        return std::sqrt(d);
    };
    size_t plain = 0;
    // A pixel has to be nearly opaque to count, so a picture whose edge is already transparent is
    // left as it is.
    for (uint32_t q : edge)
        plain += (q >> 24) > 200 && distance(q) < kGroundNear ? 1 : 0;
    // Of 100 edge pixels, 59 plain ones leave the picture alone and 70 have its ground cleared.
    if (plain < kPlainEdge * edge.size())
        return;
    for (uint32_t& q : p.rgba) {
        // A ramp instead of a hard cut keeps soft outlines: at distance 40 or less nothing is
        // kept, at 90 or more everything, and at 65 keep is 25 / 50 = 0.5, which turns alpha 255
        // into 128.
        const float keep =
            std::clamp((distance(q) - kGroundNear) / (kGroundFar - kGroundNear), 0.0f, 1.0f);
        const auto alpha = static_cast<uint32_t>(std::lround((q >> 24) * keep));
        q = (q & 0xFFFFFF) | (alpha << 24);
    }
}

// The mean alpha as a share from 0 to 1: an opaque photo gives 1, a picture half cleared gives
// 0.5, and one without pixels gives 0.
float Coverage(const Picture& p) {
    double covered = 0;
    for (uint32_t q : p.rgba)
        covered += (q >> 24) / 255.0;
    return p.rgba.empty() ? 0.0f : static_cast<float>(covered / p.rgba.size());
}

// Two pictures that both fill their square (photos) share the square's outline whatever
// they show, and their mean difference is spread over all of it: only pictures nearly the
// same pixel for pixel (the same photo twice, cut or saved a little differently) are twins.
constexpr float kFilled = 0.9f;
constexpr float kTwinPhoto = 0.06f;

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
    // With 55 symbols in the deck there is room for 2 more. A file that cannot be read uses none
    // of it, so a later file can still take the place.
    int room = kMostSymbols - deck->symbols;
    std::vector<PlayerSymbol> pictures;
    for (const std::string& path : paths) {
        const std::string name = PlayerPictures::NameOf(path);
        if (room <= 0) {
            report.lines.push_back(TrFormat("{0}: left out, the deck is full ({1} symbols)",
                                            {name, std::to_string(kMostSymbols)}));
            // Goes on instead of stopping, so that each further file gets its own line in the
            // report.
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
    // Nothing to store is not a store failure: bStored stays true and the lines say what was left
    // out.
    if (pictures.empty())
        return report;
    std::string why;
    // One call for the whole batch; when it fails, added stays 0 however many files were read.
    if (!decks.Add(deckId, pictures, &why)) {
        report.lines.push_back(TrFormat("cannot store the pictures ({0}); none was added", {why}));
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
    // Adds the line to the report captured by reference and returns a copy of it, so any other
    // field of the report has to be set before this is called.
    auto refuse = [&](const std::string& line) {
        report.lines.push_back(line);
        return report;
    };
    if (!deck)
        return refuse("no such deck");
    if (word.empty())
        return refuse(Tr("type a word first"));
    if (WordTile::Characters(word) > WordTile::kLongestWord) {
        return refuse(TrFormat("{0}: too long (at most {1} letters)",
                               {word, std::to_string(WordTile::kLongestWord)}));
    }
    if (deck->symbols >= kMostSymbols)
        return refuse(TrFormat("{0}: left out, the deck is full ({1} symbols)",
                               {word, std::to_string(kMostSymbols)}));
    // Words are compared without regard to case, so "Cat" is refused when "cat" is there. A
    // picture labelled "cat" does not stand in the way.
    for (const PlayerSymbol& s : decks.Symbols(deckId, false)) {
        if (s.kind == PlayerSymbol::Kind::Word && Lower(s.label) == Lower(word))
            return refuse(TrFormat("{0}: already in the deck", {word}));
    }
    PlayerSymbol symbol;
    symbol.kind = PlayerSymbol::Kind::Word;
    symbol.label = word;
    std::string why;
    if (!decks.Add(deckId, {symbol}, &why)) {
        report.bStored = false;
        return refuse(TrFormat("cannot store {0} ({1})", {word, why}));
    }
    report.added = 1;
    return report;
}

std::vector<std::pair<std::string, std::string>> DeckImport::LookAlikes(
    const std::vector<PlayerSymbol>& symbols, const PictureCodec& codec) {
    // These three lists share one index: a symbol that is no picture, or cannot be decoded, is
    // skipped before anything is added to them. The pointers lead into the caller's symbols, which
    // outlive the call, and the result holds copies of the labels.
    std::vector<const PlayerSymbol*> pictures;
    std::vector<IconLikeness> looks;
    std::vector<bool> filled;
    for (const PlayerSymbol& s : symbols) {
        if (s.kind != PlayerSymbol::Kind::Picture)
            continue;
        Picture picture;
        if (!codec.Decode(s.png, picture, nullptr))
            continue;
        // Has to come before the coverage is taken: a drawing on opaque paper would otherwise
        // count as filled and be judged by the photo rule.
        ClearTheGround(picture);
        filled.push_back(Coverage(picture) > kFilled);
        looks.emplace_back(
            RgbaImage::FromBytes(reinterpret_cast<const uint8_t*>(picture.rgba.data()),
                                 picture.width, picture.height, picture.width * 4, false));
        pictures.push_back(&s);
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; i < looks.size(); ++i) {
        // Starting after i gives each pair once and no picture paired with itself; a full deck of
        // 57 pictures makes 57 * 56 / 2 = 1596 comparisons.
        for (size_t j = i + 1; j < looks.size(); ++j) {
            const IconLikeness::Likeness likeness = looks[i].Compare(looks[j]);
            // Lower values mean more alike. The strict photo limit applies when both pictures fill
            // their square; a photo against a cut-out drawing is judged by the overall score.
            const bool bTwins =
                filled[i] && filled[j] ? likeness.picture < kTwinPhoto : likeness.Score() < 1.0f;
            if (bTwins)
                pairs.emplace_back(pictures[i]->label, pictures[j]->label);
        }
    }
    return pairs;
}

std::vector<GameLevel> DeckImport::Levels(int symbols) {
    std::vector<GameLevel> levels;
    for (GameLevel level : {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD}) {
        if (symbols >= CardIconConfig::IconsOfLevel(level))
            levels.push_back(level);
    }
    return levels;
}

std::string DeckImport::Plays(int symbols) {
    std::string plays, next;
    for (GameLevel level : {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD}) {
        const int need = CardIconConfig::IconsOfLevel(level);
        if (symbols >= need) {
            // Tests each level by itself, while next keeps just the first level that is not
            // filled. If that level needs 31 symbols and the deck has 21, the text asks for 10
            // more.
            plays += (plays.empty() ? "" : ", ") + Tr(LevelName(level));
        } else if (next.empty()) {
            next = TrFormat("{0} more for {1}",
                            {std::to_string(need - symbols), Tr(LevelName(level))});
        }
    }
    const std::string first =
        plays.empty() ? Tr("plays no level yet") : TrFormat("plays {0}", {plays});
    return next.empty() ? first : first + "; " + next;
}

std::string DeckImport::LookAlikeLine(
    const std::vector<std::pair<std::string, std::string>>& pairs) {
    // The first few by name; a screen line has room for no more.
    constexpr size_t kNamed = 2;
    std::string line;
    for (size_t i = 0; i < pairs.size() && i < kNamed; ++i)
        line +=
            (line.empty() ? "" : "; ") + TrFormat("{0} and {1}", {pairs[i].first, pairs[i].second});
    // Five pairs give two by name and then "and 3 more pairs".
    if (pairs.size() > kNamed)
        line += "; " + TrFormat("and {0} more pairs", {std::to_string(pairs.size() - kNamed)});
    return line.empty() ? line : TrFormat("Look alike: {0}", {line});
}

}  // namespace om
