/*
 * A tap on the bar and both step buttons end in SetLevel, which snaps the level to a tenth, shows
 * it through Show and only then calls onChange.
 */
#include "records/VolumeBar.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ScreenGeometry.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace om {

namespace {
float Snapped(float level) {
    // With a step of 0.1, a level of 0.68 becomes 6.8, is rounded to 7 and gives 0.7; the clamp
    // stops a step past either end at 0 or 1.
    return std::clamp(std::round(level / VolumeBar::kStep) * VolumeBar::kStep, 0.0f, 1.0f);
}
}  // namespace

void VolumeBar::Start() {
    if (barButton)
        barButton->AddListener([this] { TapAt(Engine::Get().Input().PointerUpPosition().x); });
    if (downButton)
        downButton->AddListener([this] { StepBy(-1); });
    if (upButton)
        upButton->AddListener([this] { StepBy(1); });
}

std::string VolumeBar::Percent(float value) {
    return std::to_string(static_cast<int>(std::lround(value * 100))) + " %";
}

void VolumeBar::Show(float newLevel) {
    // NaN would pass through the clamp unchanged, so a value that is not finite becomes full
    // volume.
    level = std::isfinite(newLevel) ? std::clamp(newLevel, 0.0f, 1.0f) : 1.0f;
    if (bar) {
        bar->SetMaxValue(1);
        bar->SetValue(level);
    }
    if (valueText)
        valueText->text = Percent(level);
}

void VolumeBar::SetLevel(float newLevel) {
    Show(Snapped(newLevel));
    if (onChange)
        onChange(level);
}

void VolumeBar::StepBy(int steps) {
    SetLevel(level + kStep * static_cast<float>(steps));
}

void VolumeBar::TapAt(float screenX) {
    Rect r;
    if (!bar || !ScreenRect(*bar->gameObject, r) || r.w <= 0)
        return;
    SetLevel((screenX - r.x) / r.w);
}

}  // namespace om
