#include "platform/input/Haptics.h"

#include <cstdio>

namespace om {

void BuzzLog::Vibrate(int milliseconds, float strength) {
    if (!bDevice)
        return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d@%.2f", milliseconds, static_cast<double>(strength));
    buzzes.emplace_back(buf);
}

}  // namespace om
