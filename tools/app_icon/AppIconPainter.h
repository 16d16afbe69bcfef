#pragma once

#include <string>
#include <vector>

#include "SurfaceImage.h"

namespace om::tools {

// Paints the desktop icon from a baked icon atlas: one of the game's round white cards with
// a large icon in the middle and smaller ones around it at a slant, on a soft shadow. The
// atlas is square with 8 x 8 cells; the cell size follows from its width, so atlases baked
// at any cell size give the same 256 x 256 icon.
class AppIconPainter {
  public:
    static constexpr int kSize = 256;
    static constexpr int kColumns = 8;

    // `cells` are atlas cells (icon k is cell k-1): the first goes in the middle, up to four
    // more around it. False, with the reason, for an atlas that is not a square of 8 x 8
    // cells or a cell outside it.
    bool Paint(const RgbaImage& atlas, const std::vector<int>& cells, RgbaImage* out,
               std::string* error) const;

    // One cell of the atlas resized to size x size by averaging the pixels it covers.
    static RgbaImage Cell(const RgbaImage& atlas, int cell, int size);
};

}  // namespace om::tools
