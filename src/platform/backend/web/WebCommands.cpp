/*
 * Holds command lines in one shared queue between the page's calls and the frame that takes them.
 */
#include "platform/backend/web/WebCommands.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <deque>

namespace om {

namespace {

std::deque<std::string>& Queue() {
    static std::deque<std::string> queue;
    return queue;
}

}  // namespace

void QueueWebCommand(const std::string& line) {
    Queue().push_back(line);
}

void TakeWebCommands(std::vector<std::string>& lines) {
    for (auto& line : Queue())
        lines.push_back(std::move(line));
    // Moving the strings out leaves their emptied entries behind; without this the next call would
    // hand them over again.
    Queue().clear();
}

}  // namespace om

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE void onematch_command(const char* line) {
    if (line)
        om::QueueWebCommand(line);
}
#endif
