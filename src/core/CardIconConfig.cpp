/*
 * Cuts each theme's icon list out of its atlas as sprite rectangles and chooses which list a game
 * draws from. The constructor fills the built-in lists; player decks come instead from one
 * callback that all instances share. ListForLevel builds on ListFor and adds the fallback to the
 * default theme.
 */
#include "core/CardIconConfig.h"

#include <string>

#include "core/DummyCardInfo.h"

namespace om {

namespace {
CardIconConfig::PlayerDeckLists& PlayerLists() {
    static CardIconConfig::PlayerDeckLists lists;
    return lists;
}
}  // namespace

void CardIconConfig::SetPlayerDeckLists(PlayerDeckLists lists) {
    PlayerLists() = std::move(lists);
}

int CardIconConfig::IconsOfLevel(GameLevel level) {
    // Counted from the deck tables on the first call and then kept; the index test below rejects
    // levels outside these three.
    static const int counts[] = {DummyCardInfo::TableOf(GameLevel::EASY).Rows(),
                                 DummyCardInfo::TableOf(GameLevel::NORMAL).Rows(),
                                 DummyCardInfo::TableOf(GameLevel::HARD).Rows()};
    const int i = static_cast<int>(level);
    return i >= 0 && i < 3 ? counts[i] : 0;
}

const std::vector<Sprite>* CardIconConfig::ListForLevel(GameIcon icon, GameLevel level) const {
    const std::vector<Sprite>* list = ListFor(icon);
    // Only a player's deck is measured; a built-in list passes straight through. A missing or
    // short deck is replaced whole, not padded.
    if (!IsPlayerDeck(icon) || (list && static_cast<int>(list->size()) >= IconsOfLevel(level)))
        return list;
    return ListFor(GameIcon::DEFAULT);
}

Sprite CardIconConfig::AtlasSprite(int theme, int icon) {
    Sprite sprite;
    sprite.texture = "icons/theme" + std::to_string(theme) + ".png";
    // Icons count from 1 but cells from 0: icon 10 is cell 9, column 1 of row 1, so its source
    // starts at pixel (256, 256).
    const int cell = icon - 1;
    sprite.source = Rect{static_cast<float>((cell % kAtlasColumns) * kCellPixels),
                         static_cast<float>((cell / kAtlasColumns) * kCellPixels),
                         static_cast<float>(kCellPixels), static_cast<float>(kCellPixels)};
    sprite.pixelsPerUnit = kPixelsPerUnit;
    return sprite;
}

CardIconConfig::CardIconConfig() {
    // The position here becomes the number in the atlas file name, so reordering the entries would
    // give themes each other's pictures.
    std::vector<Sprite>* lists[kGameIconCount] = {
        &basicIconSprites,     &foodIconSprites,    &cuteIconSprites,
        &seaAnimalIconSprites, &animal1IconSprites, &animal2IconSprites,
        &animal3IconSprites,   &animal4IconSprites, &monsterIconSprites,
    };
    for (int theme = 0; theme < kGameIconCount; ++theme) {
        lists[theme]->reserve(kIconCount);
        for (int icon = 1; icon <= kIconCount; ++icon) {
            lists[theme]->push_back(AtlasSprite(theme, icon));
        }
    }
}

const std::vector<Sprite>* CardIconConfig::ListFor(GameIcon icon) const {
    switch (icon) {
        case GameIcon::DEFAULT:
            return &basicIconSprites;
        case GameIcon::FOOD:
            return &foodIconSprites;
        case GameIcon::CUTE:
            return &cuteIconSprites;
        case GameIcon::SEAANIMAL:
            return &seaAnimalIconSprites;
        case GameIcon::ANIMAL1:
            return &animal1IconSprites;
        case GameIcon::ANIMAL2:
            return &animal2IconSprites;
        case GameIcon::ANIMAL3:
            return &animal3IconSprites;
        case GameIcon::ANIMAL4:
            return &animal4IconSprites;
        case GameIcon::MONSTER:
            return &monsterIconSprites;
    }
    // An empty std::function throws when called, so until a callback is installed a player's deck
    // yields nullptr.
    if (IsPlayerDeck(icon) && PlayerLists())
        return PlayerLists()(icon);
    return nullptr;
}

const CardIconConfig& CardIconConfig::Shared() {
    static const CardIconConfig shared;
    return shared;
}

}  // namespace om
