#pragma once

#include <functional>

namespace om {

// In a browser the page owns the loop: the game draws one frame per animation frame and hands
// control back in between. Runs frame until it returns false; in a browser it never returns
// (the page's life is the game's). Elsewhere it is a plain loop.
void RunWebLoop(std::function<bool()> frame);

// Tells the page that the first frame is on the screen: Module.firstFrameAt becomes the
// milliseconds since the navigation began, which the start benchmark reads, and the page
// fetches what that frame did not need. Nothing elsewhere.
void MarkWebFirstFrame();

// Without WebGL the page draws through SDL's software renderer, whose picture has the window's
// size in CSS pixels while SDL keeps the canvas's buffer at its device pixels: that picture
// would fill only a corner of it. Sets the buffer to width x height when it differs, so the
// picture fills the canvas (softer at a high devicePixelRatio, but whole, and touches land
// where they are seen). Nothing elsewhere.
void FitWebCanvasTo(int width, int height);

}  // namespace om
