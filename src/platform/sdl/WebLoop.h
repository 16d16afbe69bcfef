#pragma once

#include <functional>

namespace om {

// In a browser the page owns the loop: the game draws one frame per animation frame and hands
// control back in between. Runs frame until it returns false; in a browser it never returns
// (the page's life is the game's). Elsewhere it is a plain loop.
void RunWebLoop(std::function<bool()> frame);

// Tells the page that the first frame is on the screen: Module.firstFrameAt becomes the
// milliseconds since the navigation began, which the start benchmark reads. Nothing elsewhere.
void MarkWebFirstFrame();

}  // namespace om
