#pragma once

#include <functional>
#include <string>
#include <vector>

namespace om {

class Engine;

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
//   quit                      end the game
// Every command answers with zero or more lines and then "ok" or "error: reason".
class Automation {
  public:
    using Screenshot = std::function<bool(const std::string& path, std::string* error)>;
    Automation(Engine& engine, Screenshot screenshot, std::function<void(const std::string&)> out);
    // Queue one command line.
    void Feed(const std::string& line);
    // Called once before every frame: runs queued commands until one has to wait.
    void BeforeFrame();
    // Called after every rendered frame.
    void AfterFrame();
    bool QuitRequested() const { return quit; }
    bool Idle() const { return queue.empty() && waitFrames == 0 && waitUntil < 0; }

    // The slash-joined path of names from the root, as "list" prints it.
    static std::string PathOf(const class GameObject& object);
    static class GameObject* FindByPath(Engine& engine, const std::string& path);

  private:
    bool Run(const std::string& line);
    void Reply(const std::string& line) { out(line); }
    Engine& engine;
    Screenshot screenshot;
    std::function<void(const std::string&)> out;
    std::vector<std::string> queue;
    std::vector<std::vector<float>> pendingUps;  // touches to lift next frame
    long waitFrames = 0;
    double waitUntil = -1;
    size_t logRead = 0;
    std::string pendingShot;
    bool quit = false;
};

}  // namespace om
