#pragma once

#include <vector>

#include "stage/StageController.h"

namespace om {

class MultiMode;

// The Multi scene: two to four players on one screen, each racing for the centre card from
// their own pile, every finger read from the list of current touches. A touch counts for the
// player whose pile it lands on.
class MultiStageController : public StageController {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BuildStage() override;
    void ImageTouch() override;
    std::vector<RequiredRef> RequiredRefs() const override;
    std::string Report() const override;

    MultiMode* GetMultiMode() const { return multiMode; }

    // The piles and counters of players three and four, when they play.
    std::vector<Ref<GameObject>> morePiles;
    std::vector<Ref<Text>> moreCardCntTexts;

  protected:
    std::vector<GameObject*> PileIcons(int player) const override;

  private:
    // Whose pile an owner tag names: 1 to 4, or 0 for none of the players.
    int PlayerOf(const std::string& ownerTag) const;

    // The board, held with its own type for the other players' takes; owned by the base.
    MultiMode* multiMode = nullptr;
};

}  // namespace om
