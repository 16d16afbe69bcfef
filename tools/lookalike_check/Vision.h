#pragma once

#include "SurfaceImage.h"

namespace om::tools {

// How a player sees colours: with full colour vision, without any (greyscale), or without the
// green or the red cones (deuteranopia, protanopia: together most of those who are colour
// blind). Two icons a player must tell apart may differ only in colour for one of them.
enum class Vision { Colour, Greyscale, Deuteranopia, Protanopia };

constexpr Vision kVisions[] = {Vision::Colour, Vision::Greyscale, Vision::Deuteranopia,
                               Vision::Protanopia};

const char* VisionName(Vision vision);

// The picture as a player with that vision sees it (premultiplied, alpha kept).
RgbaImage Seen(const RgbaImage& picture, Vision vision);

}  // namespace om::tools
