/*
 * Tests asset files by decoding them and throwing the result away. VerifyAssets goes through the
 * list in order and stops at the first failure; Check picks the decoder by the file's extension
 * and returns the reason as text, with an empty string for success. A file with another extension
 * passes once it is found to be a regular file.
 */
#include "platform/sdl/AssetCheck.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <system_error>

#include "platform/Assets.h"

namespace om {

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The result is never empty, since VerifyAssets takes an empty reason as success.
std::string Reason(const char* message) {
    std::string why = message ? message : "";
    return why.empty() ? "damaged file" : why;
}

// Empty when the file loads, else why not.
std::string Check(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return "no such file";
    if (!std::filesystem::is_regular_file(path, ec))
        return "not a file";
    if (EndsWith(path, ".png")) {
        SDL_Surface* s = IMG_Load(path.c_str());
        if (!s)
            return Reason(IMG_GetError());
        SDL_FreeSurface(s);
    } else if (EndsWith(path, ".wav")) {
        SDL_AudioSpec wavFormat;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length))
            return Reason(SDL_GetError());
        SDL_FreeWAV(buffer);
        if (length == 0)
            return "no samples";
    } else if (EndsWith(path, ".ttf")) {
        if (TTF_Init() != 0)
            return Reason(TTF_GetError());
        TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
        // Copied into a string before TTF_Quit, as later library calls may overwrite the error
        // text.
        std::string why = font ? "" : Reason(TTF_GetError());
        if (font)
            TTF_CloseFont(font);
        // Balances the TTF_Init above; SDL_ttf counts these calls, so an earlier initialization
        // stays in force.
        TTF_Quit();
        return why;
    }
    return {};
}

}  // namespace

bool VerifyAssets(const Assets& assets, const std::vector<std::string>& files, std::string* error) {
    for (const std::string& file : files) {
        std::string why = Check(assets.Path(file));
        if (!why.empty()) {
            if (why.back() == '\n')
                why.pop_back();
            if (error)
                *error = "cannot load asset " + file + ": " + why;
            return false;
        }
    }
    return true;
}

}  // namespace om
