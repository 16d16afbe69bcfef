#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

    // Textures whose name starts with "gen:" come from here.
    void RegisterGenerated(const std::string& name, int width, int height,
                           const std::function<uint32_t(int x, int y)>& pixel);
    const GeneratedTexture* Generated(const std::string& name) const;

  private:
    std::string root;
    mutable std::function<bool()> arriving;
    std::map<std::string, GeneratedTexture> generated;
};

}  // namespace om
