/*
 * Fills the result screen from the finished game's values in GameManager and stores the records
 * that game earned. Awake runs it all: it hides the optional marks, wires the buttons, writes the
 * headline, then lets SaveRecords choose the path for the mode. Classic and Combo compare the game
 * with the preferences, update them and show the stored values; the other modes only rank the
 * players and store nothing. Labels and panels are tested for null before use, so a missing one is
 * skipped.
 */
#include "records/GameResult.h"

#include <algorithm>
#include <cctype>
#include <climits>

#include "core/GameManager.h"
#include "core/GamesService.h"
#include "core/PlayerSettings.h"
#include "core/PrefKeys.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "records/RecordFormat.h"

namespace om {

namespace {
void SetText(Text* label, const std::string& value) {
    if (label)
        label->text = value;
}
void SetShown(GameObject* o, bool shown) {
    if (o)
        o->SetActive(shown);
}
// A count one higher; a count that cannot grow any more stays where it is.
int Raised(int count) {
    // Adding one to INT_MAX would be signed overflow, which is undefined behaviour.
    return count == INT_MAX ? count : count + 1;
}
// Adds one to a stored count and logs the change once it is stored.
void RaiseCount(PrefStore& prefs, const std::string& key) {
    const int before = prefs.GetInt(key);
    prefs.SetInt(key, Raised(before));
    // The new value is read back from the store, so a count already at its limit logs the same
    // number on both sides.
    DebugLog(std::to_string(before) + " -> " + std::to_string(prefs.GetInt(key)));
}
// Used for the log lines only; the screen's level word is made in PlayedLabel.
std::string LowerWord(GameLevel level) {
    std::string w = keys::LevelWord(level);
    for (char& c : w)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return w;
}
}  // namespace

GameResult::Mood GameResult::WinMood() {
    return {Color::Rgba8(255, 184, 28), Color::Rgba8(255, 255, 255)};
}

GameResult::Mood GameResult::LoseMood() {
    return {Color::Rgba8(72, 92, 128), Color::Rgba8(196, 216, 250)};
}

GameResult::Mood GameResult::GameOverMood() {
    return {Color::Rgba8(236, 72, 153), Color::Rgba8(255, 240, 200)};
}

std::string GameResult::PlayedLabel(GameMode mode, GameLevel level) {
    std::string name;
    switch (mode) {
        case GameMode::CLASSIC:
            name = Tr("Classic");
            break;
        case GameMode::COMBO:
            name = Tr("Combo");
            break;
        case GameMode::MULTI:
            name = Tr("Multi");
            break;
        case GameMode::ONLINE:
            name = "Online";
            break;
    }
    std::string word = keys::LevelWord(level);
    // A level without a word leaves just the mode's name, with no separator after it.
    if (word.empty())
        return name;
    for (char& ch : word)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Translated after the capitals are made, so the lookup key is the upper-case word.
    word = Tr(word);
    // TRANSLATORS: the mode and the level just played, as in "Classic · HARD".
    return name.empty() ? word : TrFormat("{0} \xC2\xB7 {1}", {name, word});
}

// The order matters: the new-best marks, the speed note and the winner line are hidden first,
// because SaveRecords turns on those this game calls for. Hiding them afterwards would wipe out
// its result.
void GameResult::Awake() {
    GameManager::Instance()->isGameOver = false;
    // Shown only for what this game earned.
    for (GameObject* o :
         {classicNewBest.Get(), comboNewBestCombo.Get(), comboNewBestTime.Get(), rankResult.Get()})
        SetShown(o, false);
    if (speedNote)
        speedNote->gameObject->SetActive(false);
    if (winnerText)
        winnerText->gameObject->SetActive(false);
    if (restartBtn)
        restartBtn->AddListener([this] { RestartButton(); });
    if (menuBtn)
        menuBtn->AddListener([this] { MenuButton(); });
    if (shopBtn)
        shopBtn->AddListener([this] { ShopButton(); });
    ResultText();
    SaveRecords();
    GameManager* gm = GameManager::Instance();
    // Both piles are written in every mode; whether they are seen depends on the panels
    // SaveRecords has opened.
    SetText(p1CardCntTxt, format::Cards(gm->player1CardCnt));
    SetText(p2CardCntTxt, format::Cards(gm->player2CardCnt));
}

// Pairs each reference with its field name. The three lists of rank labels are not among them,
// which is why ShowMulti checks their lengths and entries itself.
std::vector<RequiredRef> GameResult::RequiredRefs() const {
    return {{"restartBtn", restartBtn},
            {"menuBtn", menuBtn},
            {"shopBtn", shopBtn},
            {"p1CardCntTxt", p1CardCntTxt},
            {"p2CardCntTxt", p2CardCntTxt},
            {"resultText", resultText},
            {"classicResult", classicResult},
            {"classicWin", classicWin},
            {"classicLose", classicLose},
            {"classicPlayTime", classicPlayTime},
            {"classicBestTime", classicBestTime},
            {"comboResult", comboResult},
            {"comboMaxCombo", comboMaxCombo},
            {"comboPlayTime", comboPlayTime},
            {"comboBestTime", comboBestTime},
            {"vsResult", vsResult},
            {"curComboResult", curComboResult},
            {"curComboText", curComboText},
            {"P1Text", P1Text},
            {"P2Text", P2Text},
            {"resultBanner", resultBanner},
            {"playedText", playedText},
            {"classicNewBest", classicNewBest},
            {"comboNewBestCombo", comboNewBestCombo},
            {"comboNewBestTime", comboNewBestTime},
            {"winnerText", winnerText},
            {"rankResult", rankResult},
            {"speedNote", speedNote}};
}

void GameResult::RestartButton() {
    // A mode for which ModeScene gives null leaves the player on this screen.
    if (const char* scene = ModeScene(GameManager::Instance()->gameMode)) {
        Engine::Get().LoadScene(scene);
    }
}

// Going back leaves by the same route as the menu button.
bool GameResult::OnBack() {
    MenuButton();
    return true;
}

void GameResult::MenuButton() {
    Engine::Get().LoadScene("Menu");
}

void GameResult::ShopButton() {
    Engine::Get().LoadScene("Shop");
}

void GameResult::ResultText() {
    GameManager* gm = GameManager::Instance();
    // Starts from the game-over colours, which Combo, Multi and Online keep; only Classic has a
    // win or a loss to replace them with.
    Mood mood = GameOverMood();
    if (gm->gameMode == GameMode::CLASSIC) {
        const bool won = gm->player1CardCnt > gm->player2CardCnt;
        SetText(resultText, won ? Tr("WIN") : Tr("LOSE"));
        mood = won ? WinMood() : LoseMood();
    } else {
        SetText(resultText, Tr("GAME OVER"));
    }
    if (resultText)
        resultText->color = mood.headline;
    if (resultBanner)
        resultBanner->color = mood.banner;
    SetText(playedText, PlayedLabel(gm->gameMode, gm->gameLevel));
}

// Sets all four panels on each call, so the caller states the whole arrangement and none is left
// over. The ranking panel is not one of them: Awake hides it and ShowMulti decides on it.
void GameResult::ShowPanels(bool classic, bool combo, bool vs, bool curCombo) {
    SetShown(classicResult, classic);
    SetShown(comboResult, combo);
    SetShown(vsResult, vs);
    SetShown(curComboResult, curCombo);
}

void GameResult::SaveRecords() {
    switch (GameManager::Instance()->gameMode) {
        case GameMode::CLASSIC:
            SaveClassic();
            break;
        case GameMode::COMBO:
            SaveCombo();
            break;
        // Multi and Online both come here; neither touches the preferences.
        default:
            ShowMulti();
            break;
    }
}

// Sorts the players by cards, most first, and gives equal counts the same place. Cards {5, 9, 9,
// 2} come out as players 2, 3, 1, 4 with places 1, 1, 3, 4: after a tie the next place is skipped.
std::vector<GameResult::Standing> GameResult::Rank(const std::vector<int>& cardsByPlayer) {
    std::vector<Standing> out;
    for (size_t i = 0; i < cardsByPlayer.size(); ++i)
        out.push_back({static_cast<int>(i) + 1, cardsByPlayer[i], 0});
    // The stable sort keeps tied players in the order of their numbers.
    std::stable_sort(out.begin(), out.end(),
                     [](const Standing& a, const Standing& b) { return a.cards > b.cards; });
    // Runs front to back because a tied player copies the place just given to the one before; that
    // is how a tie of three or more shares one place.
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].place = (i > 0 && out[i].cards == out[i - 1].cards) ? out[i - 1].place
                                                                   : static_cast<int>(i) + 1;
    }
    return out;
}

std::string GameResult::PlayerName(int player) {
    switch (player) {
        case 1:
            return Tr("Player1");
        case 2:
            return Tr("Player2");
        case 3:
            return Tr("Player3");
        // Any other number reads as the fourth player; ShowMulti's limit of four players keeps the
        // numbers within 1 to 4.
        default:
            return Tr("Player4");
    }
}

std::string GameResult::PlaceName(int place) {
    // TRANSLATORS: the places of a Multi game's players, best first.
    switch (place) {
        case 1:
            return Tr("1st");
        case 2:
            return Tr("2nd");
        case 3:
            return Tr("3rd");
        default:
            return Tr("4th");
    }
}

// Expects the standings as Rank returns them, best first. Only a tie at the top is a draw: 9, 9, 5
// gives "Draw!", while 9, 5, 5 still names the first player. An empty list gives an empty line.
std::string GameResult::WinnerLine(const std::vector<Standing>& standings) {
    if (standings.empty())
        return {};
    if (standings.size() > 1 && standings[1].place == 1)
        return Tr("Draw!");
    // TRANSLATORS: {0} is a player's name, "Player2" say.
    return TrFormat("{0} wins!", {PlayerName(standings[0].player)});
}

// SaveClassic and SaveCombo ask this before they store anything, so a game at another speed leaves
// the records as they were.
bool GameResult::CountsForRecords() {
    return PlayerSettings::Current().Speed() == GameSpeed::X1;
}

void GameResult::ShowMulti() {
    GameManager* gm = GameManager::Instance();
    // Keeps the count within the four piles that exist. It also means there are at least two
    // standings, so the size() - 1 further down cannot wrap around.
    const int players = std::clamp(gm->multiPlayers, 2, 4);
    std::vector<int> cards = {gm->player1CardCnt, gm->player2CardCnt, gm->player3CardCnt,
                              gm->player4CardCnt};
    // Drops the piles of players who took no part; otherwise they would be ranked too.
    cards.resize(static_cast<size_t>(players));
    const std::vector<Standing> standings = Rank(cards);
    // Two players keep the two piles side by side; more are listed by their places.
    const bool ranked = players > 2;
    ShowPanels(false, false, !ranked, false);
    SetShown(rankResult, ranked);
    SetText(P1Text, PlayerName(1));
    SetText(P2Text, PlayerName(2));
    SetText(winnerText, WinnerLine(standings));
    if (winnerText)
        winnerText->gameObject->SetActive(true);
    // The places used stand in the middle of their panel, at the rows' own pitch.
    const float pitch = rankPlaces.size() > 1 && rankPlaces[0] && rankPlaces[1]
                            ? rankPlaces[0]->gameObject->localPosition.y -
                                  rankPlaces[1]->gameObject->localPosition.y
                            : 0.0f;
    // Centres the used rows on the panel's zero line. With a pitch of 60 and three players, top is
    // 60 and the rows stand at 60, 0 and -60. The pitch has to be measured before the loop, which
    // moves the very labels it is taken from.
    const float top = pitch * static_cast<float>(standings.size() - 1) / 2;
    for (size_t row = 0; row < rankPlaces.size(); ++row) {
        // With two players no row counts as used, so the loop hides the whole list and the two
        // piles are shown instead.
        const bool used = ranked && row < standings.size();
        // The place, name and card labels of a row get the same height; x stays as the scene set
        // it.
        for (auto* labels : {&rankPlaces, &rankNames, &rankCards}) {
            if (row < labels->size() && (*labels)[row])
                (*labels)[row]->gameObject->localPosition.y = top - pitch * static_cast<float>(row);
        }
        for (auto* labels : {&rankPlaces, &rankNames, &rankCards}) {
            if (row < labels->size())
                SetShown((*labels)[row] ? (*labels)[row]->gameObject : nullptr, used);
        }
        // There may be more label rows than players, so this also keeps standings[row] within
        // range.
        if (!used)
            continue;
        const Standing& st = standings[row];
        // The loop runs over rankPlaces, so this index is sure to exist; the other two lists may
        // be shorter and are checked first.
        SetText(rankPlaces[row], PlaceName(st.place));
        if (row < rankNames.size())
            SetText(rankNames[row], PlayerName(st.player));
        if (row < rankCards.size())
            SetText(rankCards[row], format::Cards(st.cards));
    }
}

// Opens the Classic panels and, for a level that keeps records at x1 speed, updates the win or
// loss count, the best time and the total play time. The early returns come before the first
// write, so they leave the preferences untouched.
void GameResult::SaveClassic() {
    GameManager* gm = GameManager::Instance();
    PrefStore& prefs = Engine::Get().Prefs();
    const GameLevel level = gm->gameLevel;
    ShowPanels(true, false, true, false);
    SetText(P1Text, Tr("Player"));
    SetText(P2Text, Tr("COM"));
    if (!keys::HasRecords(level))
        return;
    if (!CountsForRecords()) {
        ShowStoredOnly(prefs, level, true);
        return;
    }

    const std::string word = LowerWord(level);
    // A game's record keys reach the file together, so a game killed here never keeps a
    // count without its play time.
    PrefStore::Batch batch(prefs);
    if (gm->player1CardCnt < gm->player2CardCnt) {
        DebugLog("p1 " + word + " Lose");
        RaiseCount(prefs, keys::ClassicLose(level));
    } else {
        DebugLog("p1 " + word + " Win!!!!!");
        RaiseCount(prefs, keys::ClassicWin(level));
        const float best = prefs.GetFloat(keys::ClassicBestTime(level));
        // Lower is better here, and a stored 0 means no best time yet; without that test no game
        // could ever beat it. With 41.5 stored, a win in 39.0 replaces it and one in 41.5 does
        // not.
        if (gm->playTime < best || best == 0.0f) {
            // Has to come before the leaderboard call below, which takes the time to send from the
            // preferences.
            prefs.SetFloat(keys::ClassicBestTime(level), gm->playTime);
            SetShown(classicNewBest, true);
            DebugLog("베스트 타임 세이브");
            // Easy has no leaderboard, and the games service may be absent.
            if (level != GameLevel::EASY && gm->GPGSinstance) {
                gm->GPGSinstance->SetLeaderBoard_Classic(level);
            }
        }
    }
    // Added whatever the outcome, so the total covers lost games as well.
    prefs.SetFloat(keys::ClassicTotalPlayTime(level),
                   prefs.GetFloat(keys::ClassicTotalPlayTime(level)) + gm->playTime);

    // Read after the updates above, so the counts and the best time already include this game.
    SetText(classicWin, format::Count(prefs.GetInt(keys::ClassicWin(level))));
    SetText(classicLose, format::Count(prefs.GetInt(keys::ClassicLose(level))));
    SetText(classicPlayTime, format::Time(gm->playTime));
    SetText(classicBestTime, format::Time(prefs.GetFloat(keys::ClassicBestTime(level))));
}

// The display for a game whose speed does not count: stored records beside this game's own play
// time, with a note giving the reason. It only reads the preferences.
void GameResult::ShowStoredOnly(PrefStore& prefs, GameLevel level, bool classic) {
    GameManager* gm = GameManager::Instance();
    if (speedNote) {
        // TRANSLATORS: {0} is the game speed of the game just played, "x2" say.
        speedNote->text =
            TrFormat("Records count at x1 only (this game: {0})",
                     {Tr(PlayerSettings::SpeedLabel(PlayerSettings::Current().Speed()))});
        speedNote->gameObject->SetActive(true);
    }
    // The flag picks the labels to fill and must agree with the panels the caller has just opened.
    if (classic) {
        SetText(classicWin, std::to_string(prefs.GetInt(keys::ClassicWin(level))));
        SetText(classicLose, std::to_string(prefs.GetInt(keys::ClassicLose(level))));
        SetText(classicPlayTime, format::Time(gm->playTime));
        SetText(classicBestTime, format::Time(prefs.GetFloat(keys::ClassicBestTime(level))));
    } else {
        SetText(comboMaxCombo, std::to_string(prefs.GetInt(keys::ComboMaxCombo(level))));
        SetText(comboPlayTime, format::Time(gm->playTime));
        SetText(comboBestTime, format::Time(prefs.GetFloat(keys::ComboBestTime(level))));
    }
}

// Follows the same steps as SaveClassic, but the highest combo and the longest time are separate
// records: one game may set either, both or neither.
void GameResult::SaveCombo() {
    GameManager* gm = GameManager::Instance();
    PrefStore& prefs = Engine::Get().Prefs();
    const GameLevel level = gm->gameLevel;
    ShowPanels(false, true, false, true);
    // Written before the early returns, so this game's combo is shown even at a level or speed
    // that keeps no records.
    SetText(curComboText, format::Combo(gm->player1Combo));
    if (!keys::HasRecords(level))
        return;
    if (!CountsForRecords()) {
        ShowStoredOnly(prefs, level, false);
        return;
    }

    // Opened only once the game is known to count; it groups the combo, best time and total below.
    PrefStore::Batch batch(prefs);
    // Equalling the record is not a new best: with 12 stored, 13 is needed.
    if (gm->player1Combo > prefs.GetInt(keys::ComboMaxCombo(level))) {
        // Stored first because SetLeaderBoard_Combo reads the value to send from the preferences.
        prefs.SetInt(keys::ComboMaxCombo(level), gm->player1Combo);
        SetShown(comboNewBestCombo, true);
        if (level != GameLevel::EASY && gm->GPGSinstance) {
            gm->GPGSinstance->SetLeaderBoard_Combo(level);
        }
    }
    const float best = prefs.GetFloat(keys::ComboBestTime(level));
    // The opposite of Classic: lasting longer is better, so with 80 seconds stored a game of 95
    // replaces it and one of 70 does not.
    if (gm->playTime > best || best == 0.0f) {
        prefs.SetFloat(keys::ComboBestTime(level), gm->playTime);
        SetShown(comboNewBestTime, true);
        DebugLog("베스트 타임 세이브");
    }
    // Grows with each game that counts, whether or not it set a record.
    prefs.SetFloat(keys::ComboTotalPlayTime(level),
                   prefs.GetFloat(keys::ComboTotalPlayTime(level)) + gm->playTime);

    // The combo and the best time are the stored records, new or old; only the play time belongs
    // to this game alone.
    SetText(comboMaxCombo, format::Count(prefs.GetInt(keys::ComboMaxCombo(level))));
    SetText(comboPlayTime, format::Time(gm->playTime));
    SetText(comboBestTime, format::Time(prefs.GetFloat(keys::ComboBestTime(level))));
}

}  // namespace om
