#pragma once

#include <array>
#include <string>

#include "platform/scene/Ref.h"

namespace om {

class Image;
class Text;

// The six guide texts of the tutorial game, shown one after another in a box that slides
// in; the last one ends the tutorial and leads back to the menu.
class Tutorial {
  public:
    explicit Tutorial(Image* guide);

    void TutorInit();
    void TutorTextDialog();
    void TutorEnd();
    int TutorTextLength() const { return static_cast<int>(tutorTextExplain.size()); }

    Text* TutorText() const { return tutorText; }
    void SetTutorText(Text* label);
    int TutorStep() const { return tutorStep; }
    void SetTutorStep(int step) { tutorStep = step; }

  private:
    Ref<Image> tutorTextGuide;
    Ref<Text> tutorText;
    int tutorStep = 0;
    std::array<std::string, 6> tutorTextExplain;
};

}  // namespace om
