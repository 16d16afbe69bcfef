/*
 * Steps through six guide texts with one counter, tutorStep, which holds the index of the next
 * text to show. TutorInit slides the box in with the first text, each TutorTextDialog call slides
 * in the next while one is left, and TutorEnd does nothing until the counter stands at six.
 * TutorInit comes first, since it finds the label that the later texts are written to.
 */
#include "stage/Tutorial.h"

#include "core/GameManager.h"
#include "core/PrefKeys.h"
#include "core/SoundPort.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace om {

Tutorial::Tutorial(Image* guide)
    : tutorTextGuide(guide),
      tutorTextExplain{
          TrKey("Please compare my card with the dummy card and look for the same picture."),
          TrKey("Get a card! Look for it again."),
          TrKey("Do it again!"),
          TrKey("Touching an image that is not the same causes a touch delay."),
          TrKey("Do it by yourself!"),
          TrKey("Good job! Let's go to the menu screen."),
      } {}

void Tutorial::SetTutorText(Text* label) {
    tutorText = label;
}

void Tutorial::TutorInit() {
    GameObject* box = tutorTextGuide->gameObject;
    tween::MoveX(box, 0, 1.0f).SetEase(Ease::InOutBack);
    PlaySound(Clip::textGuid);
    if (GameObject* first = box->Child(0))
        tutorText = first->GetComponent<Text>();
    if (tutorText)
        tutorText->text = Tr(tutorTextExplain[tutorStep]);
    // Counted even when the box had no label, so the next dialog call goes on from the second
    // text.
    ++tutorStep;
}

void Tutorial::TutorTextDialog() {
    // Every text has been shown: the touch that ends the tutorial may still be a take.
    if (tutorStep >= TutorTextLength() || !tutorText)
        return;
    GameObject* label = tutorText->gameObject;
    label->localPosition = glm::vec3(-1216, 0, 0);
    tutorText->text = Tr(tutorTextExplain[tutorStep]);
    tween::MoveX(label, 0, 1.0f).SetEase(Ease::InOutBack);
    PlaySound(Clip::textGuid);
    if (tutorStep < TutorTextLength())
        ++tutorStep;
}

void Tutorial::TutorEnd() {
    // With the last text still to come the counter is 5 and the call is ignored; showing that text
    // makes it 6.
    if (tutorStep != TutorTextLength())
        return;
    GameManager::Instance()->bIsTutor = true;
    Engine::Get().Prefs().SetString(keys::kTutorial, keys::kTrue);
    Engine::Get().LoadScene("Menu");
}

}  // namespace om
