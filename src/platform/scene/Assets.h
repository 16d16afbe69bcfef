#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace om {

// Pixels made in code (card backs, markers, glow) instead of read from a file.
struct GeneratedTexture {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> rgba;  // 0xAABBGGRR per pixel, row by row, straight alpha
};

// The one asset folder, and the textures drawn in code.
class Assets {
  public:
    explicit Assets(std::string folder) : root(std::move(folder)) {}
    const std::string& Root() const { return root; }
    std::string Path(const std::string& relative) const;
    bool Exists(const std::string& relative) const;

    // Some files come after the start (a browser's page fetches the atlases the title does not
    // draw once the title is on the screen): Arriving holds until stillArriving first says
    // they are all in. Nothing arrives late unless this is set.
    void SetArriving(std::function<bool()> stillArriving) { arriving = std::move(stillArriving); }
    bool Arriving() const;

    // Textures whose name starts with "gen:" come from here. The pixels are worked out the
    // first time they are asked for, so that a texture no scene has drawn yet costs neither
    // start-up time nor memory.
    void RegisterGenerated(const std::string& name, int width, int height,
                           std::function<uint32_t(int x, int y)> pixel);
    static constexpr const char* kGeneratedPrefix = "gen:";
    bool HasGenerated(const std::string& name) const { return generated.count(name) != 0; }
    // The name "gen:NAME" is registered under: itself or NAME; empty when neither is.
    std::string GeneratedKey(const std::string& name) const;
    // Registers the texture registered under name in another Assets too, for painting it
    // there (on another thread); false when there is none.
    bool CopyGenerated(const std::string& name, Assets& into) const;
    // The pixels, worked out once and kept; nullptr when no such texture is registered.
    const GeneratedTexture* Generated(const std::string& name) const;
    // Works the pixels out into rows pitchBytes apart, without keeping them: for a renderer
    // that keeps its own copy. False when no such texture is registered.
    bool PaintGenerated(const std::string& name, uint32_t* pixels, int pitchBytes) const;
    // The size of a registered texture; false when there is none.
    bool GeneratedSize(const std::string& name, int& width, int& height) const;

  private:
    struct Recipe {
        int width = 0;
        int height = 0;
        std::function<uint32_t(int x, int y)> pixel;
        // The pixels once Generated has worked them out: a cache, which asking for them
        // fills however the assets are held.
        mutable std::unique_ptr<GeneratedTexture> made;
    };
    std::string root;
    mutable std::function<bool()> arriving;
    std::map<std::string, Recipe> generated;
};

}  // namespace om
