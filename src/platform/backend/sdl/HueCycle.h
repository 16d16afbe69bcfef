#pragma once

#include <cstdint>
#include <vector>

namespace om {

// A picture kept in a form whose hue turns quickly, for a hue that changes every few frames:
// each pixel's hue is worked out once, so a turn is a table look-up and three
// multiply-adds per pixel instead of a colour-space round trip. Pixels are 32-bit words
// 0xAABBGGRR (SDL's ABGR8888).
class HueCycle {
  public:
    HueCycle(const uint32_t* pixels, int width, int height, int pitchBytes);
    int Width() const { return width; }
    int Height() const { return height; }
    // Writes the picture with its hue turned by degrees into out, rows pitchBytes apart.
    // Greys and fully transparent pixels stay as they are.
    void Turn(float degrees, uint32_t* out, int pitchBytes) const;

  private:
    static constexpr uint16_t kNoHue = 0xFFFF;
    int width = 0;
    int height = 0;
    std::vector<uint32_t> original;
    std::vector<uint16_t> hue;  // tenths of a degree, or kNoHue
};

}  // namespace om
