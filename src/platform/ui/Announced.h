#pragma once

#include "platform/scene/Component.h"

namespace om {

// Marks what a screen reader reads out while it is shown: a screen's canvas, a popup, a
// panel over the game. The topmost one shown speaks for the screen (ScreenSummary); a game
// in play has none, and says nothing.
class Announced : public Cloneable<Announced> {};

}  // namespace om
