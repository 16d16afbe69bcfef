#pragma once

#include <map>
#include <string>

#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

namespace om {

// A UI picture with a colour and alpha; without a sprite it is a flat shape.
class Image : public Cloneable<Image> {
  public:
    enum class Shape { Rect, RoundRect, Circle };
    Sprite sprite;
    Color color;
    Shape shape = Shape::Rect;
    float cornerRadius = 24;  // canvas units, for RoundRect
    bool raycastTarget = true;
    bool preserveAspect = true;

    // Material float properties; "_HsvShift" turns the picture's hue by that many degrees.
    void SetFloat(const std::string& property, float value) { material[property] = value; }
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return material.count(property) != 0; }
    std::string Report() const override;

  private:
    std::map<std::string, float> material;
};

}  // namespace om
