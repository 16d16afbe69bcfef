#pragma once

#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/render/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class PrefStore;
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

    // One player's place in a Multi game: 1 for the most cards; players with as many cards
    // share a place and the next place is skipped (9, 9, 4 read 1, 1, 3).
    struct Standing {
        int player = 0;
        int cards = 0;
        int place = 0;
    };
    // Most cards first; among equals, the lower player number first.
    static std::vector<Standing> Rank(const std::vector<int>& cardsByPlayer);
    // "Player2 wins!", or "Draw!" when the most cards are shared.
    static std::string WinnerLine(const std::vector<Standing>& standings);
    // "Player1" to "Player4".
    static std::string PlayerName(int player);
    // "1st" to "4th".
    static std::string PlaceName(int place);
    // Records and leaderboards count games at x1 only: a best time against a computer that
    // waits twice as long is no best time beside the others.
    static bool CountsForRecords();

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
    // A mark beside each record that the game just beat.
    Ref<GameObject> classicNewBest;
    Ref<GameObject> comboNewBestCombo;
    Ref<GameObject> comboNewBestTime;
    // Multi: who won; with three or four players the places, in the panel of the two piles.
    Ref<Text> winnerText;
    Ref<GameObject> rankResult;
    std::vector<Ref<Text>> rankPlaces;
    std::vector<Ref<Text>> rankNames;
    std::vector<Ref<Text>> rankCards;
    // Said when a game at another speed than x1 leaves the records as they were.
    Ref<Text> speedNote;

  private:
    void SaveClassic();
    void SaveCombo();
    void ShowMulti();
    // The level's records as they stand, beside this game's time, for a game that does
    // not count.
    void ShowStoredOnly(PrefStore& prefs, GameLevel level, bool classic);
    void ShowPanels(bool classic, bool combo, bool vs, bool curCombo);
};

}  // namespace om
