/*
 * Vibrates through one route, chosen the first time it is needed and kept from then on: the
 * browser, else a game controller with rumble, else a haptic device. Available triggers the
 * search, and Vibrate goes through Available, so callers need no setup call.
 */
#include "platform/backend/sdl/DeviceHaptics.h"

#include <SDL.h>

#include <algorithm>

#include "platform/backend/web/WebDevice.h"

namespace om {

DeviceHaptics::~DeviceHaptics() {
    // Devices are closed before the subsystems they belong to shut down.
    if (haptic)
        SDL_HapticClose(haptic);
    if (controller)
        SDL_GameControllerClose(controller);
    if (bSubsystems)
        SDL_QuitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER);
}

void DeviceHaptics::Look() {
    // Set before the search, so a failed one is not repeated on every call.
    bLooked = true;
    if (WebCanVibrate()) {
        bWeb = true;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC | SDL_INIT_GAMECONTROLLER) != 0) {
        SDL_Log("No vibration: %s", SDL_GetError());
        return;
    }
    bSubsystems = true;
    // A controller's rumble first: it is what a player holds.
    for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
        if (!SDL_IsGameController(i))
            continue;
        SDL_GameController* c = SDL_GameControllerOpen(i);
        if (c && SDL_GameControllerHasRumble(c)) {
            controller = c;
        } else if (c) {
            SDL_GameControllerClose(c);
        }
    }
    // Runs only when no controller was kept, so at most one of the two is held.
    for (int i = 0; i < SDL_NumHaptics() && !controller && !haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleInit(h) == 0) {
            haptic = h;
        } else if (h) {
            SDL_HapticClose(h);
        }
    }
}

bool DeviceHaptics::Available() {
    if (!bLooked)
        Look();
    return bWeb || haptic || controller;
}

void DeviceHaptics::Vibrate(int milliseconds, float strength) {
    if (!Available() || milliseconds <= 0)
        return;
    // Keeps the product below within 16 bits: a strength of 0.5 gives 32767, and 1 gives 65535.
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (bWeb) {
        WebVibrate(milliseconds);
    } else if (controller) {
        const auto level = static_cast<Uint16>(strength * 0xFFFF);
        SDL_GameControllerRumble(controller, level, level, static_cast<Uint32>(milliseconds));
    } else if (haptic) {
        SDL_HapticRumblePlay(haptic, strength, static_cast<Uint32>(milliseconds));
    }
}

}  // namespace om
