#pragma once

#include <string>

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Text;

// The menu's daily challenge: today's Classic and Combo deals at NORMAL, the same for every
// player that day, each with today's best and this player's rank. The day's first game of
// each counts for its board; later ones are practice on the same deal. The deals come from
// the server: without it the panel says so.
class DailyPanel : public Component {
  public:
    void Update() override;
    std::vector<RequiredRef> RequiredRefs() const override;

    void Show();
    void Hide();
    // Starts the day's game of that mode.
    void Play(GameMode mode);

    struct Board {
        Ref<Text> best;
        Ref<Text> you;
        Ref<Button> play;
    };
    Ref<GameObject> root;
    Ref<Text> day;
    Ref<Text> status;
    Board classic;
    Board combo;

  private:
    void Refresh();
    std::string shown;
    std::string note;  // a line for the last touch that could not start a game
};

}  // namespace om
