#pragma once

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Text;

// The settings' language row: a button that shows the player's choice and, at each touch,
// moves on to the next one: the device's language ("Automatic"), then each language the game
// has, in the order of Language::Available, then the device's again. The choice takes effect
// at once and is kept by the language's owner.
class LanguageChoice : public Component {
  public:
    void Start() override;
    void OnLanguageChanged() override;

    // Bound to the row's button.
    void Next();
    // What the button shows for a choice: the language's own name, or "Automatic" for "".
    static std::string Shown(const std::string& code);

    Ref<Text> label;
};

}  // namespace om
