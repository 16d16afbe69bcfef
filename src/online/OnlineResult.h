#pragma once

#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Image;
class Text;

// The ranking of an online game, as the server sent it: every player by cards taken, equal
// counts sharing a place and those who left after those who stayed, the player's own row
// marked. Its one way on is back to the menu.
class OnlineResult : public Component {
  public:
    static constexpr int kRows = 8;

    void Start() override;
    bool OnBack() override;
    std::string Report() const override;
    std::vector<RequiredRef> RequiredRefs() const override;

    void MenuBtn();

    Ref<Text> headline;
    std::vector<Ref<Image>> rows;
    std::vector<Ref<Text>> rowRanks;
    std::vector<Ref<Text>> rowNames;
    std::vector<Ref<Text>> rowCards;

  private:
    std::string shown;  // the ranking as listed, for the automation's report
};

}  // namespace om
