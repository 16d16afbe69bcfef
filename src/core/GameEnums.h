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

}  // namespace om
