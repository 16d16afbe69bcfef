#pragma once

#include <string>

namespace om {
class Engine;

// The first scene the game loads.
inline const std::string kTitleScene = "Title";

// Registers every scene of the game with the engine, and the services the scenes rely on.
void RegisterAllScenes(Engine& engine);

}  // namespace om
