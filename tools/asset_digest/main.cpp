// Writes an asset folder's digests.txt: the XXH64 of every file in it, one line a file, as
// `xxhsum -H1` prints them, sorted by name. The game checks each file against its line when it
// reads it (src/platform/backend/sdl/AssetDigests.h).
//
//   asset_digest DIR
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/backend/sdl/Xxh64.h"

namespace fs = std::filesystem;

namespace {

bool Digest(const fs::path& file, uint64_t* digest) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return false;
    om::Xxh64 hash;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        hash.Add(buffer.data(), static_cast<size_t>(in.gcount()));
    }
    if (in.bad())
        return false;
    *digest = hash.Digest();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: asset_digest DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::string listName = "digests.txt";
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file())
            continue;
        const std::string name = fs::relative(it->path(), root).generic_string();
        // A script's work files (".want") and the list itself are not assets.
        if (name == listName || name == listName + ".partial" ||
            it->path().filename().string()[0] == '.')
            continue;
        names.push_back(name);
    }
    if (ec) {
        std::fprintf(stderr, "asset_digest: cannot read %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    std::sort(names.begin(), names.end());
    std::string list;
    for (const std::string& name : names) {
        uint64_t digest = 0;
        if (!Digest(root / name, &digest)) {
            std::fprintf(stderr, "asset_digest: cannot read %s\n", name.c_str());
            return 1;
        }
        list += om::Xxh64::Hex(digest) + "  " + name + "\n";
    }
    // The same list is left as it is, so that what is built from the folder is not made again.
    {
        std::ifstream in(root / listName, std::ios::binary);
        if (in && std::string(std::istreambuf_iterator<char>(in), {}) == list)
            return 0;
    }
    // Written beside, then moved: a cut-short run never leaves half a list.
    const fs::path partial = root / (listName + ".partial");
    {
        std::ofstream out(partial, std::ios::binary);
        out << list;
        if (!out.flush()) {
            std::fprintf(stderr, "asset_digest: cannot write %s\n", partial.c_str());
            return 1;
        }
    }
    fs::rename(partial, root / listName, ec);
    if (ec) {
        std::fprintf(stderr, "asset_digest: cannot write %s: %s\n", (root / listName).c_str(),
                     ec.message().c_str());
        return 1;
    }
    return 0;
}
