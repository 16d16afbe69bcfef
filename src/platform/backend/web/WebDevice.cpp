/*
 * Asks the browser about motion and vibration through small inline scripts, afresh at each call,
 * with nothing cached; builds without Emscripten get fixed answers and a buzz that does nothing.
 */
#include "platform/backend/web/WebDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace om {

#ifdef __EMSCRIPTEN__

bool WebPrefersReducedMotion() {
    // A browser without matchMedia counts as having no such preference.
    return EM_ASM_INT({
               return (window.matchMedia &&
                       window.matchMedia('(prefers-reduced-motion: reduce)').matches)
                          ? 1
                          : 0;
           }) != 0;
}

bool WebCanVibrate() {
    return EM_ASM_INT({ return navigator.vibrate ? 1 : 0; }) != 0;
}

void WebVibrate(int milliseconds) {
    // A browser that refuses (no touch yet, or vibration turned off) simply does nothing.
    EM_ASM(
        {
            if (navigator.vibrate)
                navigator.vibrate($0);
        },
        milliseconds);
}

#else

bool WebPrefersReducedMotion() {
    return false;
}

bool WebCanVibrate() {
    return false;
}

void WebVibrate(int) {}

#endif

}  // namespace om
