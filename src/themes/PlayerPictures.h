#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Picture.h"
#include "themes/PlayerSymbol.h"

namespace om {

class PictureCodec;

// Makes a deck's picture of a file a player brought: the largest centred square of it, turned
// upright as the camera's note says, scaled to kSide pixels (sharp when printed) and kept
// as a PNG.
class PlayerPictures {
  public:
    // The printed card draws an icon at most 22.5 mm across: 320 px are 361 dpi there.
    static constexpr int kSide = 320;
    // Files larger than this are not read at all; pictures of more pixels than this are not
    // decoded (a phone's 48 MP camera is within both).
    static constexpr size_t kLargestFile = 40u * 1024u * 1024u;
    static constexpr int64_t kMostPixels = 50'000'000;
    // Smaller pictures would be a blur on a card.
    static constexpr int kSmallestSide = 16;

    // The picture of the file at path, named after the file; false and the reason, in words
    // a player reads after the file's name.
    static bool FromFile(const PictureCodec& codec, const std::string& path, PlayerSymbol& out,
                         std::string* why);
    static bool FromBytes(const PictureCodec& codec, const std::vector<uint8_t>& bytes,
                          const std::string& name, PlayerSymbol& out, std::string* why);

    // The name a picture goes by: its file's name (a page's picked copy without the number
    // it was filed under).
    static std::string NameOf(const std::string& path);
    // The centred square of the picture, scaled to side x side (area-averaged when smaller,
    // bilinear when larger).
    static Picture CentredSquare(const Picture& picture, int side);
    // A JPEG's Exif orientation (1 to 8), 1 for anything else.
    static int ExifOrientation(const std::vector<uint8_t>& bytes);
    // The picture turned or mirrored upright for that orientation.
    static Picture Upright(const Picture& picture, int orientation);
};

}  // namespace om
