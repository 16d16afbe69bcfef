/*
 * Keeps the times of accepted attempts, oldest first, dropping those a full window old before
 * counting.
 */
#include "server/AttemptWindow.h"

namespace om::server {

bool AttemptWindow::Allow(int64_t nowUs) {
    while (!attempts.empty() && nowUs - attempts.front() >= window)
        attempts.pop_front();
    if (static_cast<int>(attempts.size()) >= maxAttempts)
        return false;
    attempts.push_back(nowUs);
    return true;
}

}  // namespace om::server
