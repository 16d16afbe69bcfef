#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace om {

class Engine;
class GameObject;

// A line protocol for driving the running game from a test, on standard input and output.
// Commands (one a line):
//   list                      every active object: path, tag, screen rect, label, state
//   scene                     the active scene's name
//   tap PATH                  press and release the centre of the object at PATH
//   tapxy X Y                 press and release a screen point (pixels)
//   touches X Y [X Y ...]     put several touches down in one frame, lift them in the next
//   frames N | seconds S      let N frames or S seconds of game time pass
//   screenshot FILE.png       save the next rendered frame
//   log                       the engine's log lines since the last call
//   back                      press the back key (Escape) once
//   drop PATH                 drop the file at PATH on the window, as a player does
//   type TEXT                 type TEXT (the rest of the line) into the focused text field
//   key NAME                  press an editing key: backspace, delete, left, right, home,
//                             end or enter
//   quit                      end the game
// Every command answers with zero or more lines and then "ok" or "error: reason". Commands
// run in the order they came; one that waits for frames holds back the ones behind it.
// Numbers follow one rule in every command (decimal, see ToNumber); a line holds at most
// kLongestLine bytes and no NUL byte.
class Automation {
  public:
    // The longest wait one command may ask for: an hour of game time, as frames at 60 a
    // second or as seconds.
    static constexpr long kMostFrames = 216000;
    static constexpr double kMostSeconds = 3600;
    // The longest command line; a longer one is answered with an error and an excerpt, and
    // the reader skips the rest of it instead of holding it. A "touches" of 100000 points
    // still fits.
    static constexpr size_t kLongestLine = 1024 * 1024;

    using Screenshot = std::function<bool(const std::string& path, std::string* error)>;
    Automation(Engine& engine, Screenshot screenshot, std::function<void(const std::string&)> out);
    // Queue one command line.
    void Feed(const std::string& line);
    // No more lines will come.
    void EndOfInput() { bInputEnded = true; }
    // Played in real time (the window), a wait for frames or seconds that nobody waits for
    // any more ends early: when the input has ended behind it, or "quit" is the next
    // command. In lockstep every command runs to its end, so a script replays exactly.
    void SetRealTime(bool realTime) { bRealTime = realTime; }

    // Called before every frame: runs queued commands until one has to wait for frames.
    void BeforeFrame();
    // Called after every frame: counts it against the waiting command and answers that
    // command when its wait is over.
    void AfterFrame();
    // Answers the waiting command with "error: why" when the run ends before its wait does.
    void Abandon(const std::string& why);

    bool QuitRequested() const { return bQuit; }
    // A command waits for frames: the backend has to run the next one.
    bool WantsFrame() const { return wait.kind != Wait::Kind::None; }
    bool Idle() const { return queue.empty() && !WantsFrame(); }

    // The slash-joined path of names from the root, as "list" prints it.
    static std::string PathOf(const GameObject& object);
    static GameObject* FindByPath(Engine& engine, const std::string& path);

  private:
    struct Wait {
        enum class Kind { None, Frames, Touch, Seconds, Screenshot };
        Kind kind = Kind::None;
        long frames = 0;   // frames left (Frames, Touch), or frames run so far (Seconds)
        double until = 0;  // game time to reach (Seconds)
        std::string path;  // file to save (Screenshot)
    };
    struct Lift {
        glm::vec2 position;
        int64_t finger;
        bool pointer;
    };
    bool Run(const std::string& line);
    void Finish(const std::string& answer);
    void LiftTouches();
    void Reply(const std::string& line) { out(line); }
    Engine& engine;
    Screenshot screenshot;
    std::function<void(const std::string&)> out;
    struct Queued {
        std::string line;  // for a line that is too long, its excerpt
        bool bTooLong = false;
    };
    std::deque<Queued> queue;
    std::vector<Lift> lifts;  // touches that come up before the next frame
    Wait wait;
    uint64_t logRead = 0;  // the number of the next log line to hand out
    bool bQuit = false;
    bool bInputEnded = false;
    bool bRealTime = false;
};

}  // namespace om
