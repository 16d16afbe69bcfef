/*
 * Folds one frame's events into the input state that the game reads in that frame. Down and up
 * flags and the back count start afresh each time, while touches, the pointer's position and
 * whether it is held carry over. An event can feed the touch list and the pointer at once, as the
 * two are tested separately.
 */
#include "platform/Input.h"

#include <algorithm>

namespace om {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerDown = false;
    pointerUp = false;
    backPresses = 0;
    // An ended touch stays listed for one frame. It must go before the loop below, which would
    // turn it back into a stationary one.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches)
        t.phase = TouchPhase::Stationary;

    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Back) {
            ++backPresses;
            continue;
        }
        if (e.touch) {
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.id; });
            switch (e.type) {
                case InputEvent::Type::Down:
                    if (it == touches.end()) {
                        touches.push_back(Touch{e.id, e.position, TouchPhase::Began});
                    } else {
                        // A finger already listed starts again in its own entry, so an id is not
                        // listed twice.
                        it->position = e.position;
                        it->phase = TouchPhase::Began;
                    }
                    break;
                case InputEvent::Type::Move:
                    if (it != touches.end()) {
                        it->position = e.position;
                        // A finger that lands and moves in one frame stays Began, at its latest
                        // position.
                        if (it->phase != TouchPhase::Began)
                            it->phase = TouchPhase::Moved;
                    }
                    break;
                case InputEvent::Type::Up:
                    if (it != touches.end()) {
                        it->position = e.position;
                        it->phase = TouchPhase::Ended;
                    }
                    break;
                case InputEvent::Type::Back:
                    break;
            }
        }
        if (e.pointer) {
            pointerPosition = e.position;
            if (e.type == InputEvent::Type::Down) {
                pointerDown = true;
                pointerHeld = true;
            } else if (e.type == InputEvent::Type::Up) {
                pointerUp = true;
                pointerHeld = false;
            }
        }
    }
}

}  // namespace om
