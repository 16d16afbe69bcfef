#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace om {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int64_t fingerId = 0;
    glm::vec2 position{0.0f};  // screen pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
    // Lifted in the frame it came down: it stays Began for that frame and ends in the next.
    bool bLiftedEarly = false;
};

// The keys that edit typed text, besides the text itself.
enum class EditKey { Backspace, Delete, Left, Right, Home, End, Enter };

// One raw input event handed to the engine by a backend or a test.
// Back is the phone's back key (Escape on a desktop): it has no place and no finger. Text is
// typed text (UTF-8, as a keyboard or a phone's input method commits it) and Key an editing
// key; neither has a place or a finger either.
struct InputEvent {
    enum class Type { Down, Move, Up, Back, Text, Key };
    Type type = Type::Down;
    int64_t id = -1;               // finger id; the mouse is -1
    glm::vec2 position{0};         // screen pixels
    bool touch = true;             // appears in the touch list
    bool pointer = true;           // drives the primary pointer
    std::string text{};            // Text
    EditKey key = EditKey::Enter;  // Key

    static InputEvent Typed(std::string typed);
    static InputEvent Edit(EditKey editKey);
    // Whether the event has a place on the screen (a press, a move, a release).
    bool HasPlace() const { return type == Type::Down || type == Type::Move || type == Type::Up; }
};

// The input state of the current frame.
class InputState {
  public:
    bool PointerDown() const { return pointerDown; }
    bool PointerUp() const { return pointerUp; }
    bool PointerHeld() const { return pointerHeld; }
    glm::vec2 PointerPosition() const { return pointerPosition; }
    // Where the pointer went down and came up this frame, and whether it came up after it
    // went down (a press and release in one frame) rather than before (the end of an
    // earlier press, then a new one).
    glm::vec2 PointerDownPosition() const { return pointerDownPosition; }
    glm::vec2 PointerUpPosition() const { return pointerUpPosition; }
    bool PointerUpAfterDown() const { return bPointerUpAfterDown; }
    const std::vector<Touch>& Touches() const { return touches; }
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // Name of the UI control clicked most recently (the selected control).
    const std::string& SelectedControl() const { return selectedControl; }
    // How often the back key was pressed since the last frame.
    int BackPresses() const { return backPresses; }
    // The text typed and the editing keys pressed since the last frame, in the order they
    // came: a text field applies them one after the other.
    struct Typing {
        std::string text;  // empty for a key
        EditKey key = EditKey::Enter;
    };
    const std::vector<Typing>& Typed() const { return typed; }

    // Folds the events queued since the last frame into this frame's state.
    void BeginFrame(const std::vector<InputEvent>& events);
    void SetSelectedControl(std::string controlName) { selectedControl = std::move(controlName); }

  private:
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerHeld = false;
    glm::vec2 pointerPosition{0.0f};
    glm::vec2 pointerDownPosition{0.0f};
    glm::vec2 pointerUpPosition{0.0f};
    bool bPointerUpAfterDown = false;
    std::vector<Touch> touches;
    std::string selectedControl;
    int backPresses = 0;
    std::vector<Typing> typed;
};

}  // namespace om
