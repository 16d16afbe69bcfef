#pragma once

#include <string>

#include "platform/render/PictureCodec.h"

struct _TTF_Font;

namespace om {

// Picture files through stb_image and stb_image_write, text through SDL_ttf in the asset
// folder's DejaVu Sans.
class StbPictureCodec : public PictureCodec {
  public:
    explicit StbPictureCodec(std::string assetFolder);
    ~StbPictureCodec() override;
    StbPictureCodec(const StbPictureCodec&) = delete;
    StbPictureCodec& operator=(const StbPictureCodec&) = delete;

    bool Measure(const std::vector<uint8_t>& bytes, int& width, int& height,
                 std::string* why) const override;
    bool Decode(const std::vector<uint8_t>& bytes, Picture& out, std::string* why) const override;
    bool EncodePng(const Picture& picture, std::vector<uint8_t>& out) const override;
    bool ReadAsset(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::string* why) const override;
    bool DrawText(const std::string& text, int pixels, bool bold, Picture& out,
                  std::string* why) const override;

  private:
    _TTF_Font* Font(bool bold, int pixels, std::string* why) const;

    std::string assets;
    bool bFontEngine = false;
    // Opened at the first text, then sized for each; one face per weight.
    mutable _TTF_Font* faces[2] = {nullptr, nullptr};
    mutable int facePixels[2] = {0, 0};
};

}  // namespace om
