#pragma once

namespace om {

class Button;
class GameObject;

// The menu's daily challenge: a button beside the logo, and the popup it opens, which is
// built with the other popups, over everything else.
Button* BuildDailyButton(GameObject* canvas);
void BuildDailyPopup(GameObject* canvas, Button* open);

}  // namespace om
