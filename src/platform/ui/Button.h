#pragma once

#include <functional>
#include <vector>

#include "platform/render/Color.h"
#include "platform/scene/Component.h"

namespace om {

// A clickable UI control. A click is a press and release over the same control; it makes
// the control the selected one (its object name) and calls every listener in order.
class Button : public Component {
  public:
    void AddListener(std::function<void()> listener) { listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners.clear(); }
    void Click();
    bool interactable = true;
    bool pressed = false;  // held down right now; the renderer darkens it
    std::string Report() const override;

  private:
    std::vector<std::function<void()>> listeners;
};

// A horizontal bar from minValue to maxValue; the value is kept within that range.
class Slider : public Component {
  public:
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    float Value() const { return value; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    // Fraction filled, 0 to 1.
    float Normalized() const;
    Color background = Color::Rgba8(40, 40, 60, 200);
    Color fill = Color::Rgba8(255, 200, 40);
    std::string Report() const override;

  private:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
};

}  // namespace om
