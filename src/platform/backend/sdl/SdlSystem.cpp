/*
 * Wraps SDL's logging and folder lookups, copying each path SDL allocates into a string and
 * freeing it.
 */
#include "platform/backend/sdl/SdlSystem.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace om {

void SdlLogLine(const std::string& line) {
    // The line goes in as an argument, so a percent sign in it is not read as a format.
    SDL_Log("%s", line.c_str());
}

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("OneMatch", "OneMatch");
    if (!path)
        return {};
    std::string result(path);
    SDL_free(path);
    return result;
}

std::string ExecutableDir() {
    // /proc/self/exe names the binary itself even when started through a link.
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // For "/opt/game/bin" this gives "/opt/game/"; SDL's answer is used only when the link cannot
    // be read.
    if (!ec && !exe.empty())
        return exe.parent_path().string() + "/";
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::string result(base);
    SDL_free(base);
    return result;
}

}  // namespace om
