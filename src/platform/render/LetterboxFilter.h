#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Color.h"

namespace om {

// Keeps touches in the letterbox bars from the game. A finger or pointer that goes down
// outside the drawn view is dropped, and so is everything it does until it is lifted, even
// where it moves into the view; one that went down inside is kept to its end wherever it
// moves, so a press can still be let go over the bars.
class LetterboxFilter {
  public:
    void Filter(std::vector<InputEvent>& events, const Rect& view);

  private:
    std::unordered_set<int64_t> barFingers;
    bool bPointerInBar = false;
};

}  // namespace om
