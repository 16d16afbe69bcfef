#include "platform/Input.h"

#include <algorithm>

namespace om {

void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerDown = false;
    pointerUp = false;
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches) {
        t.phase = t.bLiftedEarly ? TouchPhase::Ended : TouchPhase::Stationary;
        t.bLiftedEarly = false;
    }

    for (const InputEvent& e : events) {
        if (e.touch) {
            auto it = std::find_if(touches.begin(), touches.end(),
                                   [&](const Touch& t) { return t.fingerId == e.id; });
            switch (e.type) {
                case InputEvent::Type::Down:
                    if (it == touches.end()) {
                        touches.push_back(Touch{e.id, e.position, TouchPhase::Began});
                    } else {
                        it->position = e.position;
                        it->phase = TouchPhase::Began;
                        it->bLiftedEarly = false;
                    }
                    break;
                case InputEvent::Type::Move:
                    if (it != touches.end() && it->phase != TouchPhase::Ended) {
                        it->position = e.position;
                        if (it->phase != TouchPhase::Began)
                            it->phase = TouchPhase::Moved;
                    }
                    break;
                case InputEvent::Type::Up:
                    if (it != touches.end()) {
                        it->position = e.position;
                        // A quick tap whose press and release reach one frame still has
                        // its beginning seen.
                        if (it->phase == TouchPhase::Began) {
                            it->bLiftedEarly = true;
                        } else {
                            it->phase = TouchPhase::Ended;
                        }
                    }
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
