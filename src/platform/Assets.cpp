/*
 * Resolves relative names to paths under the root folder and keeps textures drawn in code in a map
 * by name, where a lookup does not touch the disk.
 */
#include "platform/Assets.h"

#include <filesystem>

namespace om {

std::string Assets::Path(const std::string& relative) const {
    return root + "/" + relative;
}

bool Assets::Exists(const std::string& relative) const {
    std::error_code ec;
    // Passing an error code makes a missing or unreadable path give false instead of throwing.
    return std::filesystem::is_regular_file(Path(relative), ec);
}

bool Assets::Arriving() const {
    if (arriving && !arriving())
        arriving = nullptr;  // all in: never asked again
    return arriving != nullptr;
}

void Assets::RegisterGenerated(const std::string& name, int width, int height,
                               const std::function<uint32_t(int x, int y)>& pixel) {
    GeneratedTexture t;
    t.width = width;
    t.height = height;
    t.rgba.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            t.rgba[static_cast<size_t>(y) * width + x] = pixel(x, y);
    }
    // Registering a name again replaces its pixels in place, so a pointer handed out earlier sees
    // the new ones.
    generated[name] = std::move(t);
}

const GeneratedTexture* Assets::Generated(const std::string& name) const {
    auto it = generated.find(name);
    return it == generated.end() ? nullptr : &it->second;
}

}  // namespace om
