#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace om::server {

// The page's files under one folder. A request names a file by its path only: no "..", no
// hidden names, no bytes that are not plain, and no link that leads out of the folder.
class StaticSite {
  public:
    // Nothing when the folder cannot be used (the caller says why).
    static std::optional<StaticSite> Open(const std::filesystem::path& folder);

    // The file a request target ("/", "/onematch.wasm?x=1") names, or nothing.
    std::optional<std::filesystem::path> Resolve(std::string_view target) const;
    static std::string_view ContentType(const std::filesystem::path& file);

  private:
    explicit StaticSite(std::filesystem::path canonicalRoot) : root(std::move(canonicalRoot)) {}
    std::filesystem::path root;
};

}  // namespace om::server
