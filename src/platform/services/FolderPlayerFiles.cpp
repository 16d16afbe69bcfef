#include "platform/services/FolderPlayerFiles.h"

#include <filesystem>
#include <system_error>

#include "platform/store/WholeFile.h"

namespace om {

bool FolderPlayerFiles::Offer(const std::string& fileName, const std::vector<uint8_t>& bytes,
                              std::string* where, std::string* why) {
    // The name is the game's own, but it is made from a deck's name: it stays one name in
    // the folder whatever that holds.
    if (fileName.empty() || fileName.find('/') != std::string::npos ||
        fileName.find('\\') != std::string::npos || fileName == "." || fileName == "..") {
        if (why)
            *why = "not a file name: " + fileName;
        return false;
    }
    if (folder.empty()) {
        if (why)
            *why = "this run keeps no files (no data folder)";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        if (why)
            *why = "cannot make " + folder + ": " + ec.message();
        return false;
    }
    const std::string path = (std::filesystem::path(folder) / fileName).string();
    if (!WriteWholeFile(path, bytes, why))
        return false;
    if (where)
        *where = path;
    return true;
}

}  // namespace om
