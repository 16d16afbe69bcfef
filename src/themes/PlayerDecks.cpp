/*
 * Bridges the deck store and the card icons: one living instance owns the store and gives
 * CardIconConfig a function that turns a theme into sprites. Sprites reads a deck's symbol list
 * once, registers a generated texture per symbol and caches the result until Changed drops it. The
 * pixels come later, when a texture is painted and its LazyPicture decodes the stored picture or
 * draws the word.
 */
#include "themes/PlayerDecks.h"

#include "core/CardIconConfig.h"
#include "platform/render/PictureCodec.h"
#include "platform/scene/Engine.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerPictures.h"
#include "themes/WordTile.h"

namespace om {

namespace {

// A symbol's pixels, worked out at the texture's first painting and let go after its last
// pixel (the painting goes row by row): painted again, they are made again.
struct LazyPicture {
    int64_t symbolId = 0;
    bool bWord = false;
    std::string word;
    int index = 0;
    Picture picture;

    uint32_t Pixel(int x, int y) {
        if (picture.Empty())
            Make();
        // A picture that could not be made paints as 0, which is fully clear.
        const uint32_t p = picture.Empty() ? 0 : picture.At(x, y);
        // Frees the pixels at (255, 255), the last one of a row-by-row painting, so the icons do
        // not keep a second copy in memory.
        if (x == PlayerDecks::kIconPixels - 1 && y == PlayerDecks::kIconPixels - 1)
            picture = Picture();
        return p;
    }

    void Make() {
        // Engine and decks are looked up at painting time instead of being held, because the
        // texture's function can outlive either; without them the picture stays empty.
        Engine* engine = Engine::Current();
        PlayerDecks* decks = PlayerDecks::Instance();
        PictureCodec* codec = engine ? engine->Pictures() : nullptr;
        if (!codec || !decks)
            return;
        std::string why;
        Picture made;
        if (bWord) {
            if (!WordTile::Draw(*codec, word, index, PlayerDecks::kIconPixels, made, &why))
                DebugLog("PlayerDecks: cannot draw the word " + word + ": " + why);
        } else if (!codec->Decode(decks->Store().PictureOf(symbolId), made, &why)) {
            DebugLog("PlayerDecks: cannot read picture " + std::to_string(symbolId) + ": " + why);
        }
        // WordTile is asked for the icon size already, so this mainly resizes stored pictures made
        // at another size.
        if (!made.Empty() && made.width != PlayerDecks::kIconPixels)
            made = PlayerPictures::CentredSquare(made, PlayerDecks::kIconPixels);
        picture = std::move(made);
    }
};

}  // namespace

PlayerDecks::PlayerDecks() = default;
PlayerDecks::~PlayerDecks() = default;

// A destroyed object counts as no instance even before OnDestroy has cleared the pointer, so a new
// copy can take over in Awake.
PlayerDecks* PlayerDecks::Instance() {
    if (instance && instance->gameObject && instance->gameObject->IsDestroyed())
        return nullptr;
    return instance;
}

void PlayerDecks::Awake() {
    // A later title scene's copy goes with its object (the game manager's, which it leaves).
    if (Instance())
        return;
    instance = this;
    CardIconConfig::SetPlayerDeckLists([](GameIcon theme) -> const std::vector<Sprite>* {
        PlayerDecks* decks = PlayerDecks::Instance();
        return decks ? decks->Sprites(theme) : nullptr;
    });
}

void PlayerDecks::OnDestroy() {
    // A copy that gave way in Awake must not uninstall the lists of the one in use.
    if (instance != this)
        return;
    CardIconConfig::SetPlayerDeckLists(nullptr);
    instance = nullptr;
}

PlayerDeckStore& PlayerDecks::Store() {
    if (!store) {
        const std::string dataDir = Engine::Get().DataDir();
        // With no data folder the decks live in memory and end with the run.
        const std::string path = dataDir.empty() ? ":memory:" : PlayerDeckStore::PathIn(dataDir);
        std::string why;
        store = PlayerDeckStore::Open(path, &why);
        if (!store) {
            DebugLog("onematch: cannot read " + path + " (" + why +
                     "); this run keeps its decks in memory and leaves the file untouched");
            store = PlayerDeckStore::Open(":memory:", &why);
        }
    }
    return *store;
}

void PlayerDecks::Changed(int deckId) {
    // Drops the list but not the textures, so symbols that remain reuse theirs. Pointers that
    // Sprites returned for this deck are invalid from here on.
    sprites.erase(deckId);
}

// The result points into the map, whose entries stay in place when other decks are added, so it
// holds until Changed is called for this deck. A deck without symbols gives an empty list, not
// nullptr.
const std::vector<Sprite>* PlayerDecks::Sprites(GameIcon theme) {
    if (!IsPlayerDeck(theme))
        return nullptr;
    const int id = DeckOf(theme);
    auto it = sprites.find(id);
    if (it != sprites.end())
        return &it->second;
    if (!Store().Find(id))
        return nullptr;
    Assets& assets = Engine::Get().GetAssets();
    std::vector<Sprite> list;
    int index = 0;
    // Asks for no PNGs: LazyPicture fetches each one by id when it is painted.
    for (const PlayerSymbol& symbol : Store().Symbols(id, false)) {
        // A stored symbol never changes, so its texture keeps its name for the run.
        const std::string name = "gen:symbol" + std::to_string(symbol.id);
        if (!assets.HasGenerated(name)) {
            // Shared, so that copies of the painting function work on one LazyPicture and decode
            // once per painting.
            auto lazy = std::make_shared<LazyPicture>();
            lazy->symbolId = symbol.id;
            lazy->bWord = symbol.kind == PlayerSymbol::Kind::Word;
            lazy->word = symbol.label;
            lazy->index = static_cast<int>(symbol.id);
            assets.RegisterGenerated(name, kIconPixels, kIconPixels,
                                     [lazy](int x, int y) { return lazy->Pixel(x, y); });
        }
        Sprite sprite;
        sprite.texture = name;
        sprite.source =
            Rect{0, 0, static_cast<float>(kIconPixels), static_cast<float>(kIconPixels)};
        // Scales the density with the texture size, so an icon covers the same world size as an
        // atlas cell. If a cell were 128 px at 100 per unit, a 256 px icon would get 200, and both
        // would span 1.28 units.
        sprite.pixelsPerUnit =
            CardIconConfig::kPixelsPerUnit * kIconPixels / CardIconConfig::kCellPixels;
        list.push_back(sprite);
        ++index;
    }
    return &(sprites[id] = std::move(list));
}

}  // namespace om
