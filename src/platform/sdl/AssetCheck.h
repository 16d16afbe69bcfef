#pragma once

#include <string>
#include <vector>

namespace om {

class Assets;

// Loads each listed file of the asset folder as what its extension says (.png, .wav,
// .ttf) and drops it again. For the first missing or damaged one, false and a one-line
// "cannot load asset FILE: REASON".
bool VerifyAssets(const Assets& assets, const std::vector<std::string>& files, std::string* error);

}  // namespace om
