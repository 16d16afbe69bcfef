#pragma once

namespace om {

class Engine;
class GameObject;

// One builder per scene, each in its own file.
void BuildTitleScene(Engine& engine);
void BuildMenuScene(Engine& engine);
void BuildClassicScene(Engine& engine);
void BuildComboScene(Engine& engine);
void BuildMultiScene(Engine& engine);
void BuildResultScene(Engine& engine);
void BuildShopScene(Engine& engine);
void BuildOnlineScene(Engine& engine);
void BuildOnlineModeScene(Engine& engine);
void BuildOnlineResultScene(Engine& engine);

// The sound object with its nine sources in clip order.
GameObject* BuildSoundObject(Engine& engine);

}  // namespace om
