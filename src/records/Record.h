#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class GameObject;
class Text;

// The records popup of the menu: every stored Classic and Combo record of the three levels,
// read once per menu visit when the popup first starts. It only reads the store.
class Record : public Component {
  public:
    void Start() override;
    // The labels again, in the new language's format.
    void OnLanguageChanged() override;
    // Every label; recordMenu is the component's own object.
    std::vector<RequiredRef> RequiredRefs() const override;

    // Fill the twelve Classic labels, then the nine Combo labels.
    void SetClassicRecord();
    void SetComboRecord();
    // Bound to the popup's close button.
    void CloseBtn();

    // Scene references. recordMenu is set to the component's own object at start.
    Ref<GameObject> recordMenu;
    Ref<Text> easyWin;
    Ref<Text> easyLose;
    Ref<Text> easyTotalTime;
    Ref<Text> easyBestTime;
    Ref<Text> normalWin;
    Ref<Text> normalLose;
    Ref<Text> normalTotalTime;
    Ref<Text> normalBestTime;
    Ref<Text> hardWin;
    Ref<Text> hardLose;
    Ref<Text> hardTotalTime;
    Ref<Text> hardBestTime;
    Ref<Text> Combo_easyMaxCombo;
    Ref<Text> Combo_easyTotalTime;
    Ref<Text> Combo_easyBestTime;
    Ref<Text> Combo_normalMaxCombo;
    Ref<Text> Combo_normalTotalTime;
    Ref<Text> Combo_normalBestTime;
    Ref<Text> Combo_hardMaxCombo;
    Ref<Text> Combo_hardTotalTime;
    Ref<Text> Combo_hardBestTime;
};

}  // namespace om
