#pragma once

#include <string>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace om {

class Engine;
class GameObject;

// The look shared by every screen: colours, the generated textures and the common objects.
// The colours are compile-time constants, so a table in another file that is made from them
// at start can never read one before it is set: the order in which files' tables are made
// differs between builds (the page's build drew the NORMAL button without its colour).
namespace style {
inline constexpr Color kInk = Color::Rgba8(40, 24, 72);
inline constexpr Color kWhite = Color::Rgba8(255, 255, 255);
inline constexpr Color kViolet = Color::Rgba8(139, 0, 255);
inline constexpr Color kPink = Color::Rgba8(255, 86, 150);
inline constexpr Color kOrange = Color::Rgba8(255, 158, 44);
inline constexpr Color kTeal = Color::Rgba8(20, 184, 166);
inline constexpr Color kSky = Color::Rgba8(56, 140, 255);
inline constexpr Color kPanel = Color::Rgba8(255, 255, 255, 235);
inline constexpr Color kShade = Color::Rgba8(16, 8, 40, 170);
// The box of a popup that fills most of the screen: solid, so nothing beneath shows through
// its rows.
inline constexpr Color kSheet = Color::Rgba8(236, 232, 248);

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
