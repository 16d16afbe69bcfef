#pragma once

#include <functional>
#include <string>

namespace om {

class Automation;
class Engine;

struct WindowOptions {
    int width = 540;  // window size in screen coordinates
    int height = 960;
    bool fullscreen = false;
    // Runs once, right after the first frame is on screen: for start-up work that the
    // first frame does not need (opening the sound output).
    std::function<void()> afterFirstPresent;
};

// Opens the game's window and runs the frame loop until the window closes or automation
// asks to quit. Automation, when given, reads its commands from standard input. Returns
// the process exit status (1, with a line on stderr, when no window can be made).
int RunWindowed(Engine& engine, const WindowOptions& options, Automation* automation);

// Can a window be opened here? When not, why says what is missing. When it can, SDL's
// video stays initialised for RunWindowed.
bool HasDisplay(std::string* why);

// Saves what the window has drawn of the current frame as a PNG file; for automation
// screenshots while RunWindowed runs.
bool SaveWindowFrame(const std::string& path, std::string* error);

}  // namespace om
