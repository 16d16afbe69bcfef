#pragma once

#include <string>
#include <vector>

namespace om {

// The asset files a browser's page brings only after the first frame (the icon atlases the
// title does not draw, in a second package, so that the first one is small); none elsewhere.
std::vector<std::string> AssetsThePageBringsLater();

}  // namespace om
