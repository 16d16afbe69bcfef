#pragma once

#include <glm/glm.hpp>
#include <memory>

namespace om {

class Assets;
class Text;
class TextRenderer;

// Lays a label out the way the frame renderer does, at the reference canvas scale (one pixel
// a canvas unit), and tells how big the text comes out: for checks that a label's text fits
// the box a screen gives it.
class TextMeasure {
  public:
    explicit TextMeasure(const Assets& assets);
    ~TextMeasure();
    TextMeasure(const TextMeasure&) = delete;
    TextMeasure& operator=(const TextMeasure&) = delete;

    // The size in canvas units of the label's text wrapped at wrapWidth canvas units.
    glm::vec2 Measure(const Text& label, float wrapWidth);

  private:
    struct Surface;
    std::unique_ptr<Surface> surface;
    std::unique_ptr<TextRenderer> text;
};

}  // namespace om
