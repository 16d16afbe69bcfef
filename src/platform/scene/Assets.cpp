/*
 * Resolves names under one root folder and keeps a table of textures drawn by code. Registering
 * stores just a size and a pixel function. Generated runs that function at the first request and
 * keeps the result, while PaintGenerated runs it anew at each call, into the caller's memory.
 */
#include "platform/scene/Assets.h"

#include <algorithm>
#include <filesystem>

namespace om {

std::string Assets::Path(const std::string& relative) const {
    return root + "/" + relative;
}

bool Assets::Exists(const std::string& relative) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(Path(relative), ec);
}

bool Assets::Arriving() const {
    if (arriving && !arriving())
        arriving = nullptr;  // all in: never asked again
    return arriving != nullptr;
}

void Assets::RegisterGenerated(const std::string& name, int width, int height,
                               std::function<uint32_t(int x, int y)> pixel) {
    Recipe& recipe = generated[name];
    recipe.width = width;
    recipe.height = height;
    recipe.pixel = std::move(pixel);
    // Registering a name again frees its kept pixels, so a pointer that Generated gave out before
    // is no longer valid.
    recipe.made.reset();
}

const GeneratedTexture* Assets::Generated(const std::string& name) const {
    auto it = generated.find(name);
    if (it == generated.end())
        return nullptr;
    const Recipe& recipe = it->second;
    if (!recipe.made) {
        auto t = std::make_unique<GeneratedTexture>();
        // A negative size counts as zero: the buffer is empty and the paint loops make no pass.
        t->width = std::max(0, recipe.width);
        t->height = std::max(0, recipe.height);
        t->rgba.resize(static_cast<size_t>(t->width) * t->height);
        PaintGenerated(name, t->rgba.data(), t->width * 4);
        recipe.made = std::move(t);
    }
    return recipe.made.get();
}

std::string Assets::GeneratedKey(const std::string& name) const {
    if (HasGenerated(name))
        return name;
    const std::string prefix = kGeneratedPrefix;
    // An exact match wins; otherwise "gen:glow" is found under "glow".
    if (name.rfind(prefix, 0) == 0 && HasGenerated(name.substr(prefix.size())))
        return name.substr(prefix.size());
    return {};
}

bool Assets::CopyGenerated(const std::string& name, Assets& into) const {
    auto it = generated.find(name);
    if (it == generated.end())
        return false;
    // Pixels already made are not copied; the other Assets works out its own.
    into.RegisterGenerated(name, it->second.width, it->second.height, it->second.pixel);
    return true;
}

bool Assets::GeneratedSize(const std::string& name, int& width, int& height) const {
    auto it = generated.find(name);
    if (it == generated.end())
        return false;
    width = std::max(0, it->second.width);
    height = std::max(0, it->second.height);
    return true;
}

bool Assets::PaintGenerated(const std::string& name, uint32_t* pixels, int pitchBytes) const {
    auto it = generated.find(name);
    if (it == generated.end())
        return false;
    const Recipe& recipe = it->second;
    for (int y = 0; y < recipe.height; ++y) {
        // The pitch counts bytes, not pixels: with a pitch of 16 and a width of 3, row 2 starts at
        // byte 32, and the last 4 bytes of each row stay untouched.
        auto* row = reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) +
                                                static_cast<size_t>(y) * pitchBytes);
        for (int x = 0; x < recipe.width; ++x)
            row[x] = recipe.pixel(x, y);
    }
    return true;
}

}  // namespace om
