#pragma once

#include "platform/Component.h"

namespace om {

class Button;
class GameObject;
class Text;

// The result screen: the headline, the finished game's counts and the level's records,
// which it updates once per visit, and the ways on.
class GameResult : public Component {
  public:
    void Awake() override;

    void RestartButton();
    void MenuButton();
    void ShopButton();
    void ResultText();
    void SaveRecords();

    Button* restartBtn = nullptr;
    Button* menuBtn = nullptr;
    Button* shopBtn = nullptr;
    Text* p1CardCntTxt = nullptr;
    Text* p2CardCntTxt = nullptr;
    Text* resultText = nullptr;
    GameObject* classicResult = nullptr;
    Text* classicWin = nullptr;
    Text* classicLose = nullptr;
    Text* classicPlayTime = nullptr;
    Text* classicBestTime = nullptr;
    GameObject* comboResult = nullptr;
    Text* comboMaxCombo = nullptr;
    Text* comboPlayTime = nullptr;
    Text* comboBestTime = nullptr;
    GameObject* vsResult = nullptr;
    GameObject* curComboResult = nullptr;
    Text* curComboText = nullptr;
    Text* P1Text = nullptr;
    Text* P2Text = nullptr;

  private:
    void SaveClassic();
    void SaveCombo();
    void ShowPanels(bool classic, bool combo, bool vs, bool curCombo);
};

}  // namespace om
