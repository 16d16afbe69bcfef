/*
 * Bridges the engine's PlayerFiles interface to hooks that the page's script may set on Module.
 * Offer, FetchAsset and PickPictures each call their hook and take a missing one as a refusal.
 * Picked pictures come back the other way, through the exported onematch_picked_file, which queues
 * the path with the current engine, and Release deletes the file once it has been read. Outside a
 * browser the factory gives nullptr.
 */
#include "platform/backend/web/WebPlayerFiles.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#endif

namespace om {

#ifdef __EMSCRIPTEN__
namespace {

class WebPlayerFiles : public PlayerFiles {
  public:
    bool Offer(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string* where,
               std::string* why) override {
        // The subarray is a view of the wasm heap, not a copy: the hook has to copy the bytes
        // before it returns, as the vector may be freed afterwards.
        const int ok = EM_ASM_INT(
            {
                return Module.onematchDownload
                           ? Module.onematchDownload(UTF8ToString($0), HEAPU8.subarray($1, $1 + $2))
                           : 0;
            },
            fileName.c_str(), bytes.data(), static_cast<int>(bytes.size()));
        if (!ok) {
            if (why)
                *why = Tr("the browser took no download");
            return false;
        }
        if (where)
            *where = TrFormat("your downloads ({0})", {fileName});
        return true;
    }

    bool CanPickPictures() const override { return true; }

    bool FetchAsset(const std::string& file) override {
        return EM_ASM_INT(
                   {
                       return Module.onematchFetchAsset
                                  ? Module.onematchFetchAsset(UTF8ToString($0))
                                  : 0;
                   },
                   file.c_str()) != 0;
    }

    bool Fetching(const std::string& file) const override {
        return EM_ASM_INT(
                   {
                       return Module.onematchFetching && Module.onematchFetching[UTF8ToString($0)]
                                  ? 1
                                  : 0;
                   },
                   file.c_str()) != 0;
    }

    // A picked file has been read: it leaves the page's memory.
    void Release(const std::string& path) override {
        // rfind from position 0 tests the prefix alone, so only files under /picked/ are deleted
        // and a path from anywhere else is left as it is.
        if (path.rfind("/picked/", 0) == 0)
            std::remove(path.c_str());
    }

    bool PickPictures() override {
        return EM_ASM_INT({
                   return Module.onematchPickPictures ? Module.onematchPickPictures() : 0;
               }) != 0;
    }
};

}  // namespace

// The page's picker writes each chosen file into the in-memory file system, then names it here.
extern "C" EMSCRIPTEN_KEEPALIVE void onematch_picked_file(const char* path) {
    if (Engine* engine = Engine::Current(); engine && path)
        engine->QueueDroppedFile(path);
}

std::unique_ptr<PlayerFiles> PagePlayerFiles() {
    return std::make_unique<WebPlayerFiles>();
}
#else
std::unique_ptr<PlayerFiles> PagePlayerFiles() {
    return nullptr;
}
#endif

}  // namespace om
