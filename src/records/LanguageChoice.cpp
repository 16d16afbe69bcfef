#include "records/LanguageChoice.h"

#include <vector>

#include "platform/scene/Engine.h"
#include "platform/text/Language.h"
#include "platform/text/Tr.h"
#include "platform/ui/Text.h"

namespace om {

void LanguageChoice::Start() {
    OnLanguageChanged();
}

void LanguageChoice::OnLanguageChanged() {
    if (label)
        label->text = Shown(Engine::Get().Lang().Chosen());
}

std::string LanguageChoice::Shown(const std::string& code) {
    for (const LanguageInfo& info : Language::Available()) {
        if (code == info.code)
            return info.name;
    }
    // TRANSLATORS: the language setting that follows the device's language.
    return Tr("Automatic");
}

void LanguageChoice::Next() {
    std::vector<std::string> choices = {""};
    for (const LanguageInfo& info : Language::Available())
        choices.push_back(info.code);
    Language& language = Engine::Get().Lang();
    size_t at = 0;
    while (at < choices.size() && choices[at] != language.Chosen())
        ++at;
    language.Choose(choices[(at + 1) % choices.size()]);
    // The labels and what the screen's components write follow by themselves; the button's
    // own name too, unless the language stayed the one in use.
    OnLanguageChanged();
}

}  // namespace om
