#include "stage/LockMark.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/scene/Engine.h"

namespace om {

void LockMark::Show(double seconds) {
    shownAt = Engine::Get().Time();
    lockSeconds = seconds > 0 ? seconds : 1;
    bShown = true;
    Paint();
}

void LockMark::Hide() {
    bShown = false;
    Paint();
}

void LockMark::Update() {
    if (bShown)
        Paint();
}

float LockMark::Left() const {
    if (!bShown)
        return 0;
    const double spent = (Engine::Get().Time() - shownAt) / lockSeconds;
    return static_cast<float>(std::clamp(1.0 - spent, 0.0, 1.0));
}

int LockMark::DotsLit() const {
    if (!bShown)
        return 0;
    // Rounded up: a dot stays lit until its whole share of the lock has gone.
    return std::clamp(static_cast<int>(std::ceil(Left() * kDots - 1e-4)), 0, kDots);
}

void LockMark::Paint() {
    if (dim)
        dim->SetActive(bShown);
    // The dark part sweeps clockwise from the top, as a clock's hand would.
    const int dark = static_cast<int>(dots.size()) - DotsLit();
    for (size_t i = 0; i < dots.size(); ++i) {
        if (dots[i])
            dots[i]->SetActive(static_cast<int>(i) >= dark);
    }
}

std::string LockMark::Report() const {
    if (!bShown)
        return "lock=off";
    char buf[32];
    std::snprintf(buf, sizeof buf, "lock=%.2f dots=%d", static_cast<double>(Left()), DotsLit());
    return buf;
}

}  // namespace om
