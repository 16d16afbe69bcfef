/*
 * Asks the page's script for its origin and path, and returns an empty string unless the protocol
 * is http or https.
 */
#include "platform/backend/web/WebPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace om {

std::string PageAddress() {
#ifdef __EMSCRIPTEN__
    const char* address = emscripten_run_script_string(
        "typeof location !== 'undefined' && /^https?:$/.test(location.protocol) ? "
        "location.origin + location.pathname : ''");
    return address ? address : "";
#else
    return {};
#endif
}

}  // namespace om
