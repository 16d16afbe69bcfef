#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace om::tools {

// A fresh folder for one test, removed with everything in it when the test ends; parallel
// test runs each get their own.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "onematch-tooltest-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path = pattern;
        }
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }

    const std::filesystem::path& Path() const { return path; }
    std::string Write(const std::string& name, const std::string& text) const {
        const auto file = path / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

  private:
    std::filesystem::path path;
};

}  // namespace om::tools
