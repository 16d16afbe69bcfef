#pragma once

#include <string>
#include <vector>

namespace om {

// The automation channel of the page: a browser has no standard input, so the page hands
// command lines in through Module.onematchCommand (web/pre.js), which calls the exported
// onematch_command, and the window takes them at the start of its next frame. Answers go out
// on standard output, as on the desktop.
void QueueWebCommand(const std::string& line);
// Appends the lines queued since the last call, in the order they came.
void TakeWebCommands(std::vector<std::string>& lines);

}  // namespace om
