#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <string>

#include "platform/backend/sdl/PngFile.h"

namespace om::testing {

// A PNG file of one colour (0xAABBGGRR), side px square, at path.
inline void WriteSolidPicture(const std::string& path, int side, uint32_t colour) {
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(picture, nullptr);
    SDL_FillRect(picture, nullptr,
                 SDL_MapRGBA(picture->format, colour & 0xFF, (colour >> 8) & 0xFF,
                             (colour >> 16) & 0xFF, colour >> 24));
    std::string error;
    EXPECT_TRUE(WritePng(picture, path, &error)) << error;
    SDL_FreeSurface(picture);
}

}  // namespace om::testing
