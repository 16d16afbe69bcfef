#pragma once

#include <string>

#include <memory>

#include "app/WorldPortRecorder.h"
#include "core/GameRecorder.h"
#include "platform/replay/Recorder.h"

namespace om {

class Engine;

// --record FILE: the whole run's input from the first frame on, with each finished game's
// result as a note, and each seed a server's ticket gave (made after the world boards' client,
// which it stands in front of). The file is written after every game and when the run ends, each
// time whole, so a run killed in a game keeps every game before it.
class SessionRecording {
  public:
    SessionRecording(Engine& engine, std::string path, const std::string& playerName);
    // Writes what was recorded so far; on failure false and a one-line reason.
    bool Save(std::string* error) const;

    static constexpr const char* kPlayer = "player";

  private:
    std::string path;
    Recorder recorder;
    GameRecorder games;
    // The seeds the world boards' tickets give, when the run has a world boards' client.
    std::unique_ptr<WorldPortRecorder> worldPort;
};

}  // namespace om
