#include "platform/backend/web/PageLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/backend/sdl/WindowLoop.h"
#include "platform/backend/web/WebCommands.h"
#include "platform/backend/web/WebTextInput.h"

namespace om {

namespace {

std::unique_ptr<WindowLoop> running;

void PageFrame() {
    if (!running->Frame())
        emscripten_cancel_main_loop();
    // The page's script stores the data folder to IndexedDB when a frame has written to it.
    EM_ASM({
        if (Module.onematchAfterFrame)
            Module.onematchAfterFrame();
    });
}

}  // namespace

std::unique_ptr<TargetLoop> TargetLoop::Make(bool) {
    return std::make_unique<PageLoop>();
}

Uint32 TargetLoop::PrepareWindow() {
    // The renderer draws in WebGL: a window made for it at once is not made a second time
    // when the renderer comes, and the page's context (made while the wasm loaded) has no
    // depth buffer, which 2D drawing never needs.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    return SDL_WINDOW_OPENGL;
}

void RunFrames(std::unique_ptr<WindowLoop> loop) {
    running = std::move(loop);
    // Zero frames per second: the browser's own animation frames pace the game.
    emscripten_set_main_loop(PageFrame, 0, 1);
}

bool PageLoop::TakeCommands(std::vector<std::string>& lines) {
    // A page's input never ends.
    TakeWebCommands(lines);
    return false;
}

// Without WebGL the page draws through SDL's software renderer, whose picture has the
// window's size in CSS pixels while SDL keeps the canvas's buffer at its device pixels: that
// picture would fill only a corner of it. The buffer is set to the window's size when it
// differs, so the picture fills the canvas (softer at a high devicePixelRatio, but whole,
// and touches land where they are seen).
void PageLoop::FitCanvas(SDL_Window* window, bool bSoftware) {
    if (!bSoftware)
        return;
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    int w = 0, h = 0;
    if (emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS &&
        (w != width || h != height))
        emscripten_set_canvas_element_size("#canvas", width, height);
}

// SDL's own text input stays off on the page: the page's text box brings what is typed.
void PageLoop::FollowTextInput(bool bWanted, const Rect&, const Rect& pixelArea) {
    ShowWebKeyboard(bWanted, pixelArea);
}

void PageLoop::TakeTyping(std::vector<InputEvent>& events) {
    TakeWebTyping(events);
}

void PageLoop::FirstFrameShown() {
    // Module.firstFrameAt becomes the milliseconds since the navigation began, which the
    // start benchmark reads, and the page then fetches what the first frame did not need.
    EM_ASM({
        if (!Module.firstFrameAt)
            Module.firstFrameAt = performance.now();
        if (Module.onematchAfterFirstFrame)
            Module.onematchAfterFirstFrame();
    });
}

}  // namespace om
