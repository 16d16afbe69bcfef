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

    // The size in canvas units of the label's text in a box of that size (wrapped at its
    // width, and shrunk to fit it where the label shrinks), laid out at pixelsPerUnit pixels
    // a canvas unit (a 360 x 640 screen has a third of a pixel a unit, where hinting and
    // whole pixels make a text a little wider or narrower).
    glm::vec2 Measure(const Text& label, glm::vec2 box, float pixelsPerUnit = 1.0f);

  private:
    struct Surface;
    std::unique_ptr<Surface> surface;
    std::unique_ptr<TextRenderer> text;
};

}  // namespace om
