#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace om {

class Button;
class GameObject;
class Text;

// The result screen: the headline, the finished game's counts and the level's records,
// which it updates once per visit, and the ways on.
class GameResult : public Component {
  public:
    void Awake() override;
    std::vector<RequiredRef> RequiredRefs() const override;
    // The back key leaves the result screen for the menu, as its menu button does.
    bool OnBack() override;

    void RestartButton();
    void MenuButton();
    void ShopButton();
    void ResultText();
    void SaveRecords();

    Ref<Button> restartBtn;
    Ref<Button> menuBtn;
    Ref<Button> shopBtn;
    Ref<Text> p1CardCntTxt;
    Ref<Text> p2CardCntTxt;
    Ref<Text> resultText;
    Ref<GameObject> classicResult;
    Ref<Text> classicWin;
    Ref<Text> classicLose;
    Ref<Text> classicPlayTime;
    Ref<Text> classicBestTime;
    Ref<GameObject> comboResult;
    Ref<Text> comboMaxCombo;
    Ref<Text> comboPlayTime;
    Ref<Text> comboBestTime;
    Ref<GameObject> vsResult;
    Ref<GameObject> curComboResult;
    Ref<Text> curComboText;
    Ref<Text> P1Text;
    Ref<Text> P2Text;

  private:
    void SaveClassic();
    void SaveCombo();
    void ShowPanels(bool classic, bool combo, bool vs, bool curCombo);
};

}  // namespace om
