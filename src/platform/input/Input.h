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

// One raw input event handed to the engine by a backend or a test.
// Back is the phone's back key (Escape on a desktop): it has no place and no finger.
struct InputEvent {
    enum class Type { Down, Move, Up, Back };
    Type type = Type::Down;
    int64_t id = -1;        // finger id; the mouse is -1
    glm::vec2 position{0};  // screen pixels
    bool touch = true;      // appears in the touch list
    bool pointer = true;    // drives the primary pointer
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
};

}  // namespace om
