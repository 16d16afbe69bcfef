/*
 * Collects what is typed on the page until the game asks for it. The exported onematch_typed and
 * onematch_edit_key append to one shared list, and TakeWebTyping moves it out in order and leaves
 * it empty. ShowWebKeyboard goes the other way and does nothing if the page has set no hook.
 */
#include "platform/backend/web/WebTextInput.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace om {

namespace {

std::vector<InputEvent>& Typing() {
    static std::vector<InputEvent> typing;
    return typing;
}

}  // namespace

void TakeWebTyping(std::vector<InputEvent>& events) {
    for (auto& e : Typing())
        events.push_back(std::move(e));
    Typing().clear();
}

#ifdef __EMSCRIPTEN__
void ShowWebKeyboard(bool bShown, const Rect& area) {
    EM_ASM(
        {
            if (Module.onematchKeyboard)
                Module.onematchKeyboard($0, $1, $2, $3, $4);
        },
        bShown ? 1 : 0, area.x, area.y, area.w, area.h);
}
#else
void ShowWebKeyboard(bool, const Rect&) {}
#endif

}  // namespace om

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void onematch_typed(const char* text) {
    if (text && *text)
        om::Typing().push_back(om::InputEvent::Typed(text));
}

// The page's numbers of the editing keys: the order of om::EditKey.
extern "C" EMSCRIPTEN_KEEPALIVE void onematch_edit_key(int key) {
    // Only 0 (Backspace) to 6 (Enter) pass, so the cast cannot make an unnamed key.
    if (key >= static_cast<int>(om::EditKey::Backspace) &&
        key <= static_cast<int>(om::EditKey::Enter))
        om::Typing().push_back(om::InputEvent::Edit(static_cast<om::EditKey>(key)));
}
#endif
