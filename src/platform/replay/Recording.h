#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/Input.h"
#include "platform/replay/StoreSnapshot.h"
#include "platform/scene/Engine.h"
#include "platform/scene/FrameFeed.h"

namespace om {

// The input of a run, enough to play it again exactly: the seed, where the clock stood,
// every frame's step with the input that came for it and the changes before it, and the
// notes the game made on the way (a game's result), which a replay must make again at
// the same frames.
//
// A session runs from the start of the program; a game from the load of its scene, on an
// engine whose clock is set to where the original's stood.
//
// On disk: "OMREPLAY", a version, the file's length, the fields in little-endian order
// (whole numbers as variable-length integers, steps as 64-bit floats, a step written only
// when it differs from the one before), and an FNV-1a checksum of all that.
class Recording {
  public:
    static constexpr uint32_t kVersion = 1;
    // What a file may hold at most, so that a hostile one cannot ask for unbounded memory.
    static constexpr uint64_t kMostFrames = 2'000'000;
    static constexpr uint64_t kMostEventsPerFrame = 256;
    static constexpr uint64_t kMostText = 64 * 1024;

    enum class Kind : uint8_t { Session = 1, Game = 2 };
    struct Frame {
        std::vector<FrameChange> changes;
        double unscaledDelta = 0;
        std::vector<InputEvent> events;
    };
    // Made after `frame` frames had run.
    struct Note {
        uint64_t frame = 0;
        std::string text;
        bool operator==(const Note&) const = default;
    };

    Kind kind = Kind::Session;
    uint64_t seed = 0;
    int width = 540;
    int height = 960;
    EngineClock start;
    // What the game says of the run, by name (a game's mode, level and seed).
    std::vector<std::pair<std::string, std::string>> info;
    // The store as it opened (a session), so that the replay starts from the same records,
    // and whether it was open before the first frame (else a frame's changes say when).
    std::optional<StoreSnapshot> store;
    bool bStoreOpenAtStart = false;
    std::vector<Frame> frames;
    std::vector<Note> notes;

    // The value of an info name; empty when there is none.
    std::string Info(const std::string& name) const;
    void SetInfo(const std::string& name, const std::string& value);

    std::string Encode() const;
    // Reads a recording; on failure false and a one-line reason (not a recording, a newer
    // version, damaged, cut short).
    static bool Decode(const std::string& bytes, Recording& out, std::string* error);
    // Writes the file whole or not at all (a new file, renamed over the old one).
    bool Save(const std::string& path, std::string* error) const;
    static bool Load(const std::string& path, Recording& out, std::string* error);
};

}  // namespace om
