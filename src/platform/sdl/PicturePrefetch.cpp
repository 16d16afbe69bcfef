/*
 * Decodes a list of pictures on a worker thread while the caller goes on, then hands each one out
 * once through Take. The mutex guards the picture map and the done flag, and the destructor joins
 * the worker before freeing what nobody took.
 */
#include "platform/sdl/PicturePrefetch.h"

#include <SDL.h>

#include "platform/Assets.h"
#include "platform/sdl/PngFile.h"

namespace om {

PicturePrefetch::PicturePrefetch(const Assets& assets, std::vector<std::string> files) {
#ifdef __EMSCRIPTEN__
    // With no files left no thread starts, and Take returns null at once.
    files.clear();
#endif
    if (files.empty()) {
        bDone = true;
        return;
    }
    worker = std::thread(&PicturePrefetch::Decode, this, assets.Root(), std::move(files));
}

PicturePrefetch::~PicturePrefetch() {
    if (worker.joinable())
        worker.join();
    for (auto& [file, picture] : pictures) {
        if (picture)
            SDL_FreeSurface(picture);
    }
}

void PicturePrefetch::Decode(std::string root, std::vector<std::string> files) {
    // The worker builds its own Assets from the root, so it shares none with the caller's thread.
    const Assets assets(std::move(root));
    for (const std::string& file : files) {
        SDL_Surface* picture = LoadRgba(assets.Path(file));
        std::lock_guard<std::mutex> lock(mutex);
        auto [it, isNew] = pictures.try_emplace(file, picture);
        // A file listed twice keeps its first picture.
        if (!isNew && picture)
            SDL_FreeSurface(picture);
    }
    std::lock_guard<std::mutex> lock(mutex);
    bDone = true;
    done.notify_all();
}

SDL_Surface* PicturePrefetch::Take(const std::string& file) {
    std::unique_lock<std::mutex> lock(mutex);
    // Waits for the whole list, not just this file.
    done.wait(lock, [this] { return bDone; });
    auto it = pictures.find(file);
    if (it == pictures.end())
        return nullptr;
    SDL_Surface* picture = it->second;
    // The caller now owns the surface; a second Take of the same file gives null.
    pictures.erase(it);
    return picture;
}

}  // namespace om
