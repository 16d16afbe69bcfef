/*
 * Loads pictures from files or by painting them, and can do so ahead of time on a worker thread.
 * The constructor starts Decode, which fills the pictures map under the mutex and sets bDone at
 * the end; Take waits for bDone and then hands surfaces out. A surface in the map belongs to this
 * object until it is taken.
 */
#include "platform/backend/sdl/PicturePrefetch.h"

#include <SDL.h>

#include "platform/backend/sdl/AssetDigests.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/scene/Assets.h"

namespace om {

SDL_Surface* LoadPicture(const Assets& assets, const std::string& name) {
    // True unless the name begins with the prefix; a prefix found further along does not count.
    if (name.rfind(Assets::kGeneratedPrefix, 0) != 0) {
        const std::string path = assets.Path(name);
        return AssetDigests::Check(path) ? LoadRgba(path) : nullptr;
    }
    const std::string key = assets.GeneratedKey(name);
    int w = 0, h = 0;
    if (key.empty() || !assets.GeneratedSize(key, w, h) || w <= 0 || h <= 0)
        return nullptr;
    // 0xAABBGGRR words are SDL's ABGR8888, whatever the byte order.
    SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    if (painted)
        assets.PaintGenerated(key, static_cast<uint32_t*>(painted->pixels), painted->pitch);
    return painted;
}

PicturePrefetch::PicturePrefetch(const Assets& assets, std::vector<std::string> files) {
    // With no worker, bDone must be set here or Take would wait forever.
    if (!kDecodesAhead || files.empty()) {
        bDone = true;
        return;
    }
    auto own = std::make_unique<Assets>(assets.Root());
    for (const std::string& file : files) {
        const std::string key = assets.GeneratedKey(file);
        if (!key.empty())
            assets.CopyGenerated(key, *own);
    }
    // Started last, when the copy is complete, so the worker never reads the caller's Assets.
    worker = std::thread(&PicturePrefetch::Decode, this, std::move(own), std::move(files));
}

PicturePrefetch::~PicturePrefetch() {
    // There is no thread to join when the constructor returned early. After the join nobody else
    // touches the map, so it is read without the lock.
    if (worker.joinable())
        worker.join();
    for (auto& [file, picture] : pictures) {
        if (picture)
            SDL_FreeSurface(picture);
    }
}

void PicturePrefetch::Decode(std::unique_ptr<Assets> assets, std::vector<std::string> files) {
    for (const std::string& file : files) {
        SDL_Surface* picture = LoadPicture(*assets, file);
        std::lock_guard<std::mutex> lock(mutex);
        // A file listed twice keeps its first surface and the second is freed. A failed load is
        // stored as null, which Take returns like a missing one.
        auto [it, isNew] = pictures.try_emplace(file, picture);
        if (!isNew && picture)
            SDL_FreeSurface(picture);
    }
    // What SDL keeps for this thread (the text of its last error) goes with it.
    SDL_TLSCleanup();
    std::lock_guard<std::mutex> lock(mutex);
    bDone = true;
    done.notify_all();
}

SDL_Surface* PicturePrefetch::Take(const std::string& file) {
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [this] { return bDone; });
    auto it = pictures.find(file);
    if (it == pictures.end())
        return nullptr;
    SDL_Surface* picture = it->second;
    // Erasing passes ownership to the caller; otherwise the destructor would free the surface
    // again.
    pictures.erase(it);
    return picture;
}

}  // namespace om
