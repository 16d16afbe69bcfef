#pragma once

#include <string>

namespace om {

// A folder of its own under the system's temporary folder, made with a unique name so that
// tests running side by side never share one, and removed with its contents at the end.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "onematch");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path; }
    // The path of an entry inside the folder.
    std::string File(const std::string& name) const { return path + "/" + name; }
    // Leaves the folder in place at the end, for a later run to read.
    void Keep() { bKeep = true; }

  private:
    std::string path;
    bool bKeep = false;
};

}  // namespace om
