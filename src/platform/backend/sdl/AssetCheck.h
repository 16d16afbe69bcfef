#pragma once

#include <string>
#include <vector>

namespace om {

class Assets;

// Checks each listed file of the asset folder as what its extension says, without decoding
// it: a .png by its header and end chunk, a .wav by its chunks (one whose Ogg twin stands in
// for it, by the Ogg's first page), a .ttf by its table directory. For the first missing or damaged
// one, false and a one-line "cannot load asset FILE: REASON".
bool VerifyAssets(const Assets& assets, const std::vector<std::string>& files, std::string* error);
// The check of one file, by its extension (a name without one of these passes): empty when it
// loads, else why not.
std::string CheckAssetFile(const std::string& path);

}  // namespace om
