#include "platform/backend/web/WebLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
#endif

#include <utility>

namespace om {

#ifdef __EMSCRIPTEN__
namespace {

std::function<bool()> webFrame;

void WebFrame() {
    if (!webFrame())
        emscripten_cancel_main_loop();
    // The page's script stores the data folder to IndexedDB when a frame has written to it.
    EM_ASM({
        if (Module.onematchAfterFrame)
            Module.onematchAfterFrame();
    });
}

}  // namespace

void MarkWebFirstFrame() {
    // The page then fetches what the first frame did not need.
    EM_ASM({
        if (!Module.firstFrameAt)
            Module.firstFrameAt = performance.now();
        if (Module.onematchAfterFirstFrame)
            Module.onematchAfterFirstFrame();
    });
}

void FitWebCanvasTo(int width, int height) {
    int w = 0, h = 0;
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS &&
        (w != width || h != height))
        emscripten_set_canvas_element_size("#canvas", width, height);
}

void RunWebLoop(std::function<bool()> frame) {
    webFrame = std::move(frame);
    // Zero frames per second: the browser's own animation frames pace the game.
    emscripten_set_main_loop(WebFrame, 0, 1);
}
#else
void MarkWebFirstFrame() {}

void FitWebCanvasTo(int, int) {}

void RunWebLoop(std::function<bool()> frame) {
    while (frame()) {
    }
}
#endif

}  // namespace om
