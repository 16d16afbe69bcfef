#pragma once

#include <string>

namespace om {

// The page's own address without its query (https://HOST/PATH/), which a room's link starts
// with; empty outside a browser.
std::string PageAddress();

}  // namespace om
