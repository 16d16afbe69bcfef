#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace om {

class Assets;

// A fresh RGBA surface (SDL's ABGR8888) of a file of the asset folder, or of a generated
// texture ("gen:NAME") painted straight into it; nullptr when there is no such picture.
SDL_Surface* LoadPicture(const Assets& assets, const std::string& name);

// Decodes (or paints) the pictures the first frame will draw on a second thread while the
// window and its renderer are being made, so that the first frame only uploads them.
// Nothing depends on it: a picture that is not asked for, not decoded yet or not readable is
// loaded the usual way. A browser build has no second thread and decodes nothing here.
class PicturePrefetch {
  public:
#ifdef __EMSCRIPTEN__
    static constexpr bool kDecodesAhead = false;  // a page has no second thread to decode on
#else
    static constexpr bool kDecodesAhead = true;
#endif
    // Starts decoding the pictures (files of the asset folder or generated textures), in
    // order, where it decodes ahead at all. The worker has its own copy of what it needs of
    // the assets.
    PicturePrefetch(const Assets& assets, std::vector<std::string> files);
    // Waits for the decoding and frees every picture not taken.
    ~PicturePrefetch();
    PicturePrefetch(const PicturePrefetch&) = delete;
    PicturePrefetch& operator=(const PicturePrefetch&) = delete;

    // The decoded picture of file, handed over once, after the decoding of all files has
    // ended (so that no two threads ever decode at the same time); nullptr when file was not
    // asked for or could not be read.
    SDL_Surface* Take(const std::string& file);

  private:
    void Decode(std::unique_ptr<Assets> assets, std::vector<std::string> files);

    std::mutex mutex;
    std::condition_variable done;
    bool bDone = false;
    std::map<std::string, SDL_Surface*> pictures;
    std::thread worker;
};

}  // namespace om
