/*
 * Removes from a frame's events those of presses that began outside the view. The Down decides and
 * is remembered per finger and for the pointer; the moves and the Up that follow look that memory
 * up, so it has to outlive a single call.
 */
#include "platform/render/LetterboxFilter.h"

#include <algorithm>

namespace om {

void LetterboxFilter::Filter(std::vector<InputEvent>& events, const Rect& view) {
    std::erase_if(events, [&](const InputEvent& e) {
        if (!e.HasPlace())
            return false;
        if (e.type == InputEvent::Type::Down) {
            const bool inBar = !view.Contains(e.position.x, e.position.y);
            if (e.touch) {
                if (inBar) {
                    barFingers.insert(e.id);
                } else {
                    // Clears a mark left behind when this id's earlier Up never arrived.
                    barFingers.erase(e.id);
                }
            }
            if (e.pointer)
                bPointerInBar = inBar;
            return inBar;
        }
        // One event may carry a finger and the pointer together; they went down together.
        const bool dropped = e.touch ? barFingers.count(e.id) > 0 : e.pointer && bPointerInBar;
        // The verdict is taken before the marks are cleared, so the Up of a dropped press is
        // dropped too.
        if (e.type == InputEvent::Type::Up) {
            if (e.touch)
                barFingers.erase(e.id);
            if (e.pointer)
                bPointerInBar = false;
        }
        return dropped;
    });
}

}  // namespace om
