#pragma once

namespace om {

// The game's two font files in the asset folder, regular and bold. The build copies exactly
// these (cmake/SourceFacts.cmake reads this list), and the start checks that both are there.
inline constexpr const char* kFontFiles[2] = {"fonts/DejaVuSans.ttf", "fonts/DejaVuSans-Bold.ttf"};

inline constexpr const char* FontFile(bool bold) {
    return kFontFiles[bold ? 1 : 0];
}

}  // namespace om
