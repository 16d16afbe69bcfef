#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/Picture.h"

namespace om {

// Picture files and text as pictures, for what the game makes of the player's own files and
// words; a backend provides it (it owns the decoders and the font engine).
class PictureCodec {
  public:
    virtual ~PictureCodec() = default;

    // The size the bytes of a picture file declare, read from its header without decoding
    // the pixels. False and a short reason when they are no picture this codec reads.
    virtual bool Measure(const std::vector<uint8_t>& bytes, int& width, int& height,
                         std::string* why) const = 0;
    // Decodes a picture file (PNG, JPEG, GIF's first frame or BMP). False and a reason when
    // the bytes are damaged or of another kind.
    virtual bool Decode(const std::vector<uint8_t>& bytes, Picture& out,
                        std::string* why) const = 0;
    virtual bool EncodePng(const Picture& picture, std::vector<uint8_t>& out) const = 0;
    // The bytes of a file of the asset folder (at path, as Assets::Path makes it), checked
    // against the digest the build baked for it, as every asset is when it is read. False and
    // a reason when it cannot be read, is larger than maxBytes, or does not match.
    virtual bool ReadAsset(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                           std::string* why) const = 0;
    // One line of text in the game's font, `pixels` tall (the font's size), white, its
    // coverage in alpha, as wide as the text advances. False and a reason when the font
    // cannot draw it.
    virtual bool DrawText(const std::string& text, int pixels, bool bold, Picture& out,
                          std::string* why) const = 0;
};

}  // namespace om
