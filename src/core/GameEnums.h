#pragma once

#include <cstdint>

namespace om {

// The screen that the game is in.
enum class GameScene : int32_t { TITLE = 0, MENU = 1, INGAME = 2, TUTORIAL = 3, RESULT = 4 };

// The mode of play; each has its own scene. ONLINE begins on the screen where a room is
// made or joined.
enum class GameMode : int32_t { CLASSIC = 0, COMBO = 1, MULTI = 2, ONLINE = 3 };

// The scene in which a mode is played; nullptr for a value outside the enumeration.
inline const char* ModeScene(GameMode mode) {
    switch (mode) {
        case GameMode::CLASSIC:
            return "ClassicMode";
        case GameMode::COMBO:
            return "ComboMode";
        case GameMode::MULTI:
            return "MultiMode";
        case GameMode::ONLINE:
            return "Online";
    }
    return nullptr;
}

// The playing level, which selects the deck.
enum class GameLevel : int32_t { EASY = 0, NORMAL = 1, HARD = 2, TUTORIAL = 3 };

// A deck's level as the game shows it ("EASY", "NORMAL", "HARD"); empty for the tutorial.
inline const char* LevelName(GameLevel level) {
    switch (level) {
        case GameLevel::EASY:
            return "EASY";
        case GameLevel::NORMAL:
            return "NORMAL";
        case GameLevel::HARD:
            return "HARD";
        case GameLevel::TUTORIAL:
            break;
    }
    return "";
}

// The icon theme; stored as an integer, so the values never change.
enum class GameIcon : int32_t {
    DEFAULT = 0,
    FOOD = 1,
    CUTE = 2,
    SEAANIMAL = 3,
    ANIMAL1 = 4,
    ANIMAL2 = 5,
    ANIMAL3 = 6,
    ANIMAL4 = 7,
    MONSTER = 8,
};
inline constexpr int kGameIconCount = 9;
// The decks a player makes are themes too, after the built-in ones: deck n (1 and up) of the
// player's deck store is the theme kPlayerDeckBase + n, stored under "CurIcon" like the others.
inline constexpr int32_t kPlayerDeckBase = 1000;
inline constexpr int32_t kLastPlayerDeck = 1000000000;
inline bool IsBuiltInTheme(GameIcon icon) {
    return static_cast<int32_t>(icon) >= 0 && static_cast<int32_t>(icon) < kGameIconCount;
}
inline bool IsPlayerDeck(GameIcon icon) {
    return static_cast<int32_t>(icon) > kPlayerDeckBase &&
           static_cast<int32_t>(icon) <= kLastPlayerDeck;
}

}  // namespace om
