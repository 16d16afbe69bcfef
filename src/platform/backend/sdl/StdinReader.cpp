#include "platform/backend/sdl/StdinReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace om {

namespace {
constexpr size_t kReadAhead = 1 << 20;
}  // namespace

bool StdinReader::Ready() const {
    if (atEnd)
        return true;
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0;
}

bool StdinReader::ReadSome(int timeoutMillis) {
    while (!atEnd) {
        pollfd p{fd, POLLIN, 0};
        int ready = poll(&p, 1, timeoutMillis);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0) {
            atEnd = true;
            return false;
        }
        if (ready == 0)
            return false;
        if ((p.revents & (POLLIN | POLLHUP)) == 0) {
            atEnd = true;  // POLLERR or POLLNVAL: nothing more will come
            return false;
        }
        char buffer[65536];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            atEnd = true;
            return false;
        }
        pending.append(buffer, static_cast<size_t>(n));
        return true;
    }
    return false;
}

void StdinReader::TakeLines(std::vector<std::string>& lines) {
    size_t start = 0;
    for (size_t nl; (nl = pending.find('\n', std::max(start, scanned))) != std::string::npos;
         start = nl + 1) {
        if (bSkipping) {
            bSkipping = false;  // its head went out already
            continue;
        }
        std::string line = pending.substr(start, std::min(nl - start, longest + 1));
        if (line.size() <= longest && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    pending.erase(0, start);
    if (atEnd && !pending.empty() && !bSkipping) {
        lines.push_back(pending.substr(0, longest + 1));
        pending.clear();
    }
    // A line longer than the bound goes out as its head now; what is left of it is dropped as
    // it comes.
    if (pending.size() > longest) {
        if (!bSkipping)
            lines.push_back(pending.substr(0, longest + 1));
        bSkipping = true;
        pending.clear();
    }
    if (atEnd)
        pending.clear();
    // The rest has no newline: a long line arriving in pieces is searched once.
    scanned = pending.size();
}

void StdinReader::Poll(std::vector<std::string>& lines, bool bWait) {
    size_t before = lines.size();
    for (;;) {
        // What is there, but not without end when the writer never pauses.
        while (pending.size() < kReadAhead && ReadSome(0)) {
        }
        TakeLines(lines);
        if (!bWait || atEnd || lines.size() > before)
            return;
        ReadSome(-1);
    }
}

}  // namespace om
