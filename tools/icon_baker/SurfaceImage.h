#pragma once

#include <string>

#include "likeness/RgbaImage.h"

struct SDL_Surface;

namespace om::tools {

// The bakers work on the game's premultiplied pictures, read and written through SDL.
using RgbaImage = om::RgbaImage;

// Copies a surface. Set `premultiplied` when the surface's colour is already multiplied by its
// alpha (the colour emoji font renders that way); plain text renders are not.
RgbaImage FromSurface(SDL_Surface* surface, bool premultiplied);

// Reads a PNG with straight alpha, as SavePng writes it.
bool LoadPng(const std::string& path, RgbaImage* out, std::string* error);

// Writes a PNG with straight (non-premultiplied) alpha.
bool SavePng(const RgbaImage& image, const std::string& path, std::string* error);

}  // namespace om::tools
