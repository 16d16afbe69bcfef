#pragma once

namespace om {

class Engine;

// One press of the back key (Escape), in this order: the topmost open popup (an active
// object tagged "Popup") closes, through a component of its own that takes the key, else
// through its close button (an object named ...CloseBtn), else by hiding it; with no popup
// open, every active component is asked from the last drawn to the first, and the first
// that takes it ends the press; when none does, the game is asked to quit.
void DispatchBack(Engine& engine);

}  // namespace om
