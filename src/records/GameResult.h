#pragma once

#include <string>

#include "core/GameEnums.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Image;
class Text;

// The result screen: the headline, the finished game's counts and the level's records,
// which it updates once per visit, and the ways on.
class GameResult : public Component {
  public:
    // The headline's look: a warm gold banner for a win, a cool slate one for a loss, and a
    // pink one for the end of a Combo or Multi game.
    struct Mood {
        Color banner;
        Color headline;
    };
    static Mood WinMood();
    static Mood LoseMood();
    static Mood GameOverMood();
    // What was played, e.g. "Classic · HARD"; the mode alone for a level without records.
    static std::string PlayedLabel(GameMode mode, GameLevel level);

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
    Ref<Image> resultBanner;
    Ref<Text> playedText;

  private:
    void SaveClassic();
    void SaveCombo();
    void ShowPanels(bool classic, bool combo, bool vs, bool curCombo);
};

}  // namespace om
