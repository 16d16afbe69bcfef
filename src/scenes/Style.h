#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace om {

class Engine;
class GameObject;

// The look shared by every screen: colours, the generated textures and the common objects.
namespace style {
inline const Color kInk = Color::Rgba8(40, 24, 72);
inline const Color kWhite = Color::Rgba8(255, 255, 255);
inline const Color kViolet = Color::Rgba8(139, 0, 255);
inline const Color kPink = Color::Rgba8(255, 86, 150);
inline const Color kOrange = Color::Rgba8(255, 158, 44);
inline const Color kTeal = Color::Rgba8(20, 184, 166);
inline const Color kSky = Color::Rgba8(56, 140, 255);
inline const Color kPanel = Color::Rgba8(255, 255, 255, 235);
inline const Color kShade = Color::Rgba8(16, 8, 40, 170);
// The box of a popup that fills most of the screen: solid, so nothing beneath shows through
// its rows.
inline const Color kSheet = Color::Rgba8(236, 232, 248);

// The size the screens' gradient backgrounds are painted at, in pixels.
inline constexpr int kBackgroundWidth = 135;
inline constexpr int kBackgroundHeight = 240;

// Registers the textures drawn in code ("gen:bg_title", "gen:bg_table", "gen:ring", "gen:dot").
void RegisterTextures(Engine& engine);
// A sprite covering a whole texture (a file of the asset folder, or a generated one).
Sprite WholeTexture(const std::string& texture, float w, float h, float pixelsPerUnit = 100);

// The main camera, fitted to 9:16; every scene has one.
GameObject* MainCamera(Engine& engine);
// A canvas with a full-screen background picture.
GameObject* CanvasWithBackground(const std::string& background);
}  // namespace style

}  // namespace om
