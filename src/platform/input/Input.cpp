/*
 * Turns the events queued since the last frame into the state the game reads during this one.
 * BeginFrame first clears what lasts a single frame and ages the touches, then applies the events
 * in order. Touches, typed text and the primary pointer are kept apart, and one event can feed
 * both the touch list and the pointer.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <unordered_map>

namespace om {

InputEvent InputEvent::Typed(std::string typed) {
    InputEvent e;
    e.type = Type::Text;
    e.touch = false;
    e.pointer = false;
    e.text = std::move(typed);
    return e;
}

InputEvent InputEvent::Edit(EditKey editKey) {
    InputEvent e;
    e.type = Type::Key;
    e.touch = false;
    e.pointer = false;
    e.key = editKey;
    return e;
}

// Has to run in frames without events too, as the touches age here; pointerHeld and the positions
// carry over until an event changes them.
void InputState::BeginFrame(const std::vector<InputEvent>& events) {
    pointerDown = false;
    pointerUp = false;
    backPresses = 0;
    typed.clear();
    bPointerUpAfterDown = false;
    // Ended touches go before the rest are aged: a finger lifted early turns Ended just below and
    // must stay listed for this frame.
    std::erase_if(touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : touches) {
        t.phase = t.bLiftedEarly ? TouchPhase::Ended : TouchPhase::Stationary;
        t.bLiftedEarly = false;
    }
    if (events.empty())
        return;

    // Each finger's place in the list, so that a frame with many touches stays linear.
    std::unordered_map<int64_t, size_t> place;
    place.reserve(touches.size() + events.size());
    // Indexes stay valid through the loop because touches only grows from here on.
    for (size_t i = 0; i < touches.size(); ++i)
        place[touches[i].fingerId] = i;
    for (const InputEvent& e : events) {
        if (e.type == InputEvent::Type::Back) {
            ++backPresses;
            continue;
        }
        if (e.type == InputEvent::Type::Text) {
            if (!e.text.empty())
                typed.push_back(Typing{e.text, EditKey::Enter});
            continue;
        }
        if (e.type == InputEvent::Type::Key) {
            typed.push_back(Typing{{}, e.key});
            continue;
        }
        if (e.touch) {
            auto it = place.find(e.id);
            Touch* t = it == place.end() ? nullptr : &touches[it->second];
            switch (e.type) {
                case InputEvent::Type::Down:
                    if (!t) {
                        place[e.id] = touches.size();
                        touches.push_back(Touch{e.id, e.position, TouchPhase::Began});
                    } else {
                        // A finger that lifts and lands again within one frame reuses its entry,
                        // so an id is listed once.
                        t->position = e.position;
                        t->phase = TouchPhase::Began;
                        t->bLiftedEarly = false;
                    }
                    break;
                case InputEvent::Type::Move:
                    if (t && t->phase != TouchPhase::Ended) {
                        t->position = e.position;
                        // A move in the frame of the press keeps Began, so the press is still
                        // seen.
                        if (t->phase != TouchPhase::Began)
                            t->phase = TouchPhase::Moved;
                    }
                    break;
                case InputEvent::Type::Up:
                    if (t) {
                        t->position = e.position;
                        // A quick tap whose press and release reach one frame still has
                        // its beginning seen.
                        if (t->phase == TouchPhase::Began) {
                            t->bLiftedEarly = true;
                        } else {
                            t->phase = TouchPhase::Ended;
                        }
                    }
                    break;
                case InputEvent::Type::Back:
                case InputEvent::Type::Text:
                case InputEvent::Type::Key:
                    break;
            }
        }
        if (e.pointer) {
            pointerPosition = e.position;
            if (e.type == InputEvent::Type::Down) {
                pointerDown = true;
                pointerHeld = true;
                pointerDownPosition = e.position;
                bPointerUpAfterDown = false;
            } else if (e.type == InputEvent::Type::Up) {
                pointerUp = true;
                pointerHeld = false;
                pointerUpPosition = e.position;
                // Down then up in one frame gives true; up then down gives false, as pointerDown
                // is not yet set at the up.
                bPointerUpAfterDown = pointerDown;
            }
        }
    }
}

}  // namespace om
