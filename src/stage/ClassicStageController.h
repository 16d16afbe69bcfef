#pragma once

#include "platform/scene/Ref.h"
#include "stage/StageController.h"

namespace om {

class Image;

// The Classic scene: the player against the computer opponent, or the tutorial game.
class ClassicStageController : public StageController {
  public:
    void Start() override;
    void Update() override;
    void BuildStage() override;
    void ImageTouch() override;
    std::vector<RequiredRef> RequiredRefs() const override;

    Ref<GameObject> tutorialSet;
    Ref<Image> tutorTextGuide;
    Ref<Image> panel;

    int ComMinTime() const { return comMinTime; }
    int ComMaxTime() const { return comMaxTime; }

  private:
    void ComTakeDifficulty();
    Routine TouchGuide();
    Routine FadeIn();
    Routine ComTakeCard();
    void DestroyHints();

    int comMinTime = 0;
    int comMaxTime = 0;
};

}  // namespace om
