#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Text;

// The Ranks screen's world boards, beside this device's: two tabs on the leaderboard
// overlay, and on the world's one a board to pick, its top 100 ten at a time, and where this
// player stands. While the server cannot be reached it says so, and this device's boards work
// as before.
class WorldRanks : public Component {
  public:
    static constexpr int kRowsPerPage = 10;
    static constexpr int kPages = 10;

    // Adds the tabs and the world's view to the overlay the local client opened.
    static void AddTo(GameObject* overlay);

    void Update() override;
    bool Animating() const override { return false; }

    void ShowWorld(bool bWorld);
    void PickBoard(int board);
    void TurnPage(int step);
    const std::string& BoardName() const;

    Ref<GameObject> device;
    Ref<GameObject> world;
    Ref<Button> deviceTab;
    Ref<Button> worldTab;
    std::vector<Ref<Button>> boardButtons;
    Ref<Text> status;
    std::vector<Ref<Text>> rows;
    std::vector<Ref<Text>> scores;
    Ref<Text> you;
    Ref<Button> previous;
    Ref<Button> next;

  private:
    void Show();
    int board = 0;
    int page = 0;
    bool bWorld = false;
    std::string shown;  // what the labels show, so that an unchanged standing redraws nothing
};

}  // namespace om
