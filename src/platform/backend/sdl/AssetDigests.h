#pragma once

#include <cstdint>
#include <string>

namespace om {

class Assets;

// The digests the build baked for an asset folder, in its digests.txt: one line a file, its
// XXH64 in hex, two spaces and its name within the folder, as `xxhsum -H1` writes them
// (tools/asset_digest makes the file). A reader checks a file against its line when it takes
// the file whole; a file that matches is not read again for it.
//
// A mismatch is one line naming the file and the end of the run, with exit status 1, when it
// is found on the main thread; elsewhere (a decoding thread) the check only fails, and the
// main thread finds it again when it reads the file itself.
class AssetDigests {
  public:
    static constexpr const char* kFileName = "digests.txt";
    // Reads the folder's list, replacing the one read before. Empty when it is read or absent
    // (a folder of its own without one has its files checked by their structure only), else
    // why it cannot be used.
    static std::string Load(const Assets& assets, bool* bListed = nullptr);
    // True when the file at path (as Assets::Path makes it) is not listed, or its bytes give
    // its digest; false, or the end of the run, when they do not.
    static bool Check(const std::string& path);
    // The XXH64 of a whole file; false when it cannot be read.
    static bool DigestOf(const std::string& path, uint64_t* digest);
    // Forgets the list (tests).
    static void Clear();
};

}  // namespace om
