#pragma once

#include <cstdint>

namespace om {

// The nine sound clips; the value is the index of the clip's audio source.
enum class Clip : int32_t {
    clickMain = 0,
    btnClick = 1,
    clickPenalty = 2,
    clickSuccess = 3,
    subMenu = 4,
    textGuid = 5,
    cardTake = 6,
    inGameBackground = 7,
    titleBackGround = 8,
};
inline constexpr int kClipCount = 9;

// File names of the clips in the asset folder's sounds/, in Clip order.
inline constexpr const char* kClipNames[kClipCount] = {
    "clickMain", "btnClick", "clickPenalty",     "clickSuccess",    "subMenu",
    "textGuid",  "cardTake", "inGameBackground", "titleBackGround",
};

}  // namespace om
