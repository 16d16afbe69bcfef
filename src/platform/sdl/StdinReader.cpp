/*
 * Drains a descriptor without waiting, then cuts the collected bytes into lines. An unfinished
 * line stays in pending for the next Poll.
 */
#include "platform/sdl/StdinReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace om {

void StdinReader::Poll(std::vector<std::string>& lines) {
    while (!atEnd) {
        pollfd p{fd, POLLIN, 0};
        // A timeout of 0 makes poll return at once, so read is reached only when it will not
        // block.
        int ready = poll(&p, 1, 0);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        // A hang-up still goes on to read, since bytes may be left in the pipe before its end.
        if ((p.revents & (POLLIN | POLLHUP)) == 0) {
            atEnd = true;  // POLLERR or POLLNVAL: nothing more will come
            break;
        }
        char buffer[4096];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            atEnd = true;
            break;
        }
        pending.append(buffer, static_cast<size_t>(n));
    }
    size_t start = 0;
    // For example "a\r\nb" yields "a" and leaves "b" pending.
    for (size_t nl; (nl = pending.find('\n', start)) != std::string::npos; start = nl + 1) {
        std::string line = pending.substr(start, nl - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    pending.erase(0, start);
    if (atEnd && !pending.empty()) {
        lines.push_back(std::move(pending));
        pending.clear();
    }
}

}  // namespace om
