#pragma once

#include <vector>

#include "platform/input/Input.h"
#include "platform/render/Color.h"

namespace om {

// Typing on the page. A canvas gets no text from a phone's keyboard, which opens only for a
// text box of the page: while a field of the game has the keyboard, the page keeps a hidden
// box of its own over it, focused, and hands what is typed there to the game through the
// exported onematch_typed and onematch_edit_key (web/pre.js, Module.onematchKeyboard). SDL's
// own text input stays off on the page, so nothing arrives twice.
// Shows (area in the canvas's pixels) or hides the page's box; nothing elsewhere.
void ShowWebKeyboard(bool bShown, const Rect& area);
// Appends what was typed on the page since the last call, in the order it came.
void TakeWebTyping(std::vector<InputEvent>& events);

}  // namespace om
