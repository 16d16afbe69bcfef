/*
 * Keeps one process-wide table of expected file digests and tests files against it. Load fills the
 * table from the list and marks its calling thread as the main one; Check then looks a path up,
 * hashes the file through DigestOf and remembers a match. Every access to the table's maps takes
 * its mutex. With nothing loaded, Check passes every path.
 */
#include "platform/backend/sdl/AssetDigests.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "platform/backend/sdl/Xxh64.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Log.h"

namespace om {

namespace {

struct Listed {
    std::string name;  // within the folder, for the line
    uint64_t digest = 0;
};

// One list for the process: the readers are many and know a file by its path.
struct Table {
    std::mutex mutex;
    std::map<std::string, Listed> files;  // by path
    std::set<std::string> checked;        // paths found sound
    std::thread::id mainThread = std::this_thread::get_id();
};

Table& TheTable() {
    static Table table;
    return table;
}

// Takes exactly 16 lowercase hex digits; an uppercase digit fails, and value is written only on
// success.
bool ParseHex(const std::string& s, uint64_t* value) {
    if (s.size() != 16)
        return false;
    uint64_t v = 0;
    for (char c : s) {
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0)
            return false;
        // Each digit shifts the earlier ones up four bits: "a3" at the end adds 10, then 10 * 16 +
        // 3 = 163.
        v = v << 4 | static_cast<uint64_t>(d);
    }
    *value = v;
    return true;
}

// What a page does before it stops: the store's last frame still goes to IndexedDB.
[[noreturn]] void EndRun() {
    // _Exit does not flush stdio's buffers, so the line that says why the run ends must be pushed
    // out here.
    std::fflush(stdout);
    std::fflush(stderr);
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.onematchStoreNow)
            Module.onematchStoreNow();
    });
    emscripten_force_exit(1);
#endif
    // No destructors: the store has written through already, and the sound thread may be in
    // the middle of a callback.
    std::_Exit(1);
}

}  // namespace

std::string AssetDigests::Load(const Assets& assets, bool* bListed) {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    // Emptied before anything can fail, so after an error no entry of an earlier folder remains.
    table.files.clear();
    table.checked.clear();
    table.mainThread = std::this_thread::get_id();
    if (bListed)
        *bListed = false;
    if (!assets.Exists(kFileName))
        return {};
    size_t size = 0;
    char* bytes = static_cast<char*>(SDL_LoadFile(assets.Path(kFileName).c_str(), &size));
    if (!bytes)
        return SDL_GetError();
    const std::string text(bytes, size);
    SDL_free(bytes);
    std::map<std::string, Listed> files;
    size_t number = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        // A last line without a newline runs to the end of the text; at then passes the size and
        // the loop stops.
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        ++number;
        if (line.empty())
            continue;
        uint64_t digest = 0;
        // 16 digits and two spaces put the name at offset 18, so a line of 18 characters or fewer
        // has none. The length test below comes first and guards name[0].
        const std::string name = line.size() > 18 ? line.substr(18) : std::string();
        // A name must stay inside the folder.
        if (line.size() <= 18 || line.compare(16, 2, "  ") != 0 ||
            !ParseHex(line.substr(0, 16), &digest) || name[0] == '/' ||
            name.find("..") != std::string::npos || name.find('\0') != std::string::npos)
            return "bad line " + std::to_string(number);
        // Keyed by the full path, so Check must be given the same spelling. A name listed twice
        // keeps its last digest.
        files[assets.Path(name)] = Listed{name, digest};
    }
    // Replaced only once every line has parsed: a bad line leaves the table empty, not half
    // filled.
    table.files = std::move(files);
    if (bListed)
        *bListed = true;
    return {};
}

bool AssetDigests::DigestOf(const std::string& path, uint64_t* digest) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return false;
    Xxh64 hash;
    char buffer[65536];
    size_t n;
    while ((n = SDL_RWread(file, buffer, 1, sizeof buffer)) > 0)
        hash.Add(buffer, n);
    SDL_RWclose(file);
    *digest = hash.Digest();
    return true;
}

bool AssetDigests::Check(const std::string& path) {
    Table& table = TheTable();
    Listed want;
    bool bMain = false;
    {
        // The lock covers the lookup alone, so hashing a large file does not hold up other
        // threads. Two may hash the same file at once; the second insert changes nothing.
        std::lock_guard<std::mutex> lock(table.mutex);
        auto it = table.files.find(path);
        if (it == table.files.end() || table.checked.count(path))
            return true;
        want = it->second;
        bMain = std::this_thread::get_id() == table.mainThread;
    }
    uint64_t got = 0;
    if (!DigestOf(path, &got))
        return true;  // the reader says why it cannot read it
    if (got == want.digest) {
        std::lock_guard<std::mutex> lock(table.mutex);
        table.checked.insert(path);
        return true;
    }
    if (!bMain)
        return false;
    Notice("cannot load asset " + want.name + ": damaged (its digest is " + Xxh64::Hex(got) +
           ", the build's " + Xxh64::Hex(want.digest) + ")");
    EndRun();
}

void AssetDigests::Clear() {
    Table& table = TheTable();
    std::lock_guard<std::mutex> lock(table.mutex);
    table.files.clear();
    table.checked.clear();
}

}  // namespace om
