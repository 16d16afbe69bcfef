#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace om {

// Files the game hands to the player (a printed deck) and files it asks of them (pictures).
class PlayerFiles {
  public:
    virtual ~PlayerFiles() = default;

    // Hands over a file the game made, whole or not at all. where says where it went, for
    // the player to read (a path, or the browser's downloads); false and a reason on failure.
    virtual bool Offer(const std::string& fileName, const std::vector<uint8_t>& bytes,
                       std::string* where, std::string* why) = 0;
    // Opens the system's picture picker, several files at once; the chosen files reach the
    // engine as dropped files. False where there is none: on a desktop the player drops
    // files on the window instead.
    virtual bool PickPictures() { return false; }
    virtual bool CanPickPictures() const { return false; }
    // A file the engine named as dropped has been read: a picked one that was only a copy for
    // the game goes. A dropped file of the player's own is left alone.
    virtual void Release(const std::string& /*path*/) {}
    // Starts bringing an asset file that comes only when asked for (a page's print
    // pictures) into the asset folder; false where there is nothing to bring. Fetching says
    // whether it is still on its way.
    virtual bool FetchAsset(const std::string& /*file*/) { return false; }
    virtual bool Fetching(const std::string& /*file*/) const { return false; }
};

}  // namespace om
