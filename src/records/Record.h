#pragma once

#include "platform/Component.h"

namespace om {

class GameObject;
class Text;

// The records popup of the menu: every stored Classic and Combo record of the three levels,
// read once per menu visit when the popup first starts. It only reads the store.
class Record : public Component {
  public:
    void Start() override;

    // Fill the twelve Classic labels, then the nine Combo labels.
    void SetClassicRecord();
    void SetComboRecord();
    // Bound to the popup's close button.
    void CloseBtn();

    // Scene references. recordMenu is set to the component's own object at start.
    GameObject* recordMenu = nullptr;
    Text* easyWin = nullptr;
    Text* easyLose = nullptr;
    Text* easyTotalTime = nullptr;
    Text* easyBestTime = nullptr;
    Text* normalWin = nullptr;
    Text* normalLose = nullptr;
    Text* normalTotalTime = nullptr;
    Text* normalBestTime = nullptr;
    Text* hardWin = nullptr;
    Text* hardLose = nullptr;
    Text* hardTotalTime = nullptr;
    Text* hardBestTime = nullptr;
    Text* Combo_easyMaxCombo = nullptr;
    Text* Combo_easyTotalTime = nullptr;
    Text* Combo_easyBestTime = nullptr;
    Text* Combo_normalMaxCombo = nullptr;
    Text* Combo_normalTotalTime = nullptr;
    Text* Combo_normalBestTime = nullptr;
    Text* Combo_hardMaxCombo = nullptr;
    Text* Combo_hardTotalTime = nullptr;
    Text* Combo_hardBestTime = nullptr;
};

}  // namespace om
