#pragma once

#include "stage/StageController.h"

namespace om {

class MultiMode;

// The Multi scene: two players on one screen, each racing for the centre card from their
// own pile, every finger read from the list of current touches.
class MultiStageController : public StageController {
  public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void BuildStage() override;
    void ImageTouch() override;
    std::vector<RequiredRef> RequiredRefs() const override;

    MultiMode* GetMultiMode() const { return multiMode; }

  private:
    // Whose pile an owner tag names: 1, 2, or 0 for none of the players.
    static int PlayerOf(const std::string& ownerTag);

    // The board, held with its own type for player two's take; owned by the base.
    MultiMode* multiMode = nullptr;
};

}  // namespace om
