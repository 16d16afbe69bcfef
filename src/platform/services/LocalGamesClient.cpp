/*
 * Runs a games service entirely on this device, with the preference store holding the scores.
 * Sign-in sets authenticated in a posted task, and until that has run with success ReportScore
 * stores nothing and answers false. A stored score comes back through Scores, which orders it by
 * its board's lowerIsBetter, and ShowLeaderboardUI draws the result for each board in the list
 * given at construction. Callbacks are posted to the engine, not called from inside the request.
 */
#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/services/GamesClient.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

namespace om {

LocalGamesClient::LocalGamesClient(std::string playerName, std::vector<BoardInfo> boardList)
    : player(std::move(playerName)), boards(std::move(boardList)) {}

// The posted task uses this client's members, so the client must still exist when the engine runs
// it.
void LocalGamesClient::Authenticate(std::function<void(bool success)> done) {
    // The answer comes later, like a real service's, on the main thread.
    Engine::Get().Post([this, done = std::move(done)] {
        // Both are read when the task runs, not when sign-in was asked for. An empty player name
        // fails, since scores are keyed by board and player.
        authenticated = active && !player.empty();
        if (debugLog)
            DebugLog(std::string("games service: sign-in ") +
                     (authenticated ? "ok for " + player : "failed"));
        if (done)
            done(authenticated);
    });
}

// The store holds one score per player and board, and a new one replaces it even when worse: 900
// followed by 700 leaves 700. A caller that wants the best kept must compare first. done hears
// whether the player was signed in, not whether the file took the write.
void LocalGamesClient::ReportScore(int64_t score, const std::string& board,
                                   std::function<void(bool success)> done) {
    // The boards live in the store, with its one failure state: a game end's score goes in
    // the transaction of its records, and a store that cannot write keeps both in memory.
    PrefStore& prefs = Engine::Get().Prefs();
    const bool ok = authenticated;
    if (ok)
        prefs.SetScore(board, player, score);
    if (debugLog) {
        // Asked after SetScore, so a write that has just failed is already reported as kept in
        // memory.
        DebugLog("games service: score " + std::to_string(score) + " to " + board +
                 (!ok                          ? " not stored"
                  : prefs.WritesReachTheFile() ? " stored"
                                               : " kept in memory (the store cannot be written)"));
    }
    Engine::Get().Post([done = std::move(done), ok] {
        if (done)
            done(ok);
    });
}

std::vector<LocalGamesClient::Entry> LocalGamesClient::Scores(const std::string& board) const {
    std::vector<Entry> out;
    for (const PrefStore::Score& s : Engine::Get().Prefs().Scores(board))
        out.push_back(Entry{s.player, s.score});
    // A board missing from the list still returns its scores, highest first.
    bool lower = false;
    for (const auto& b : boards) {
        if (b.id == board)
            lower = b.lowerIsBetter;
    }
    // Scores of 42 and 35 come out as 35, 42 when lower is better, else 42, 35. The comparison
    // must stay strict, as std::sort requires, and players with equal scores come in no promised
    // order.
    std::sort(out.begin(), out.end(), [lower](const Entry& a, const Entry& b) {
        return lower ? a.score < b.score : a.score > b.score;
    });
    return out;
}

void LocalGamesClient::ShowLeaderboardUI() {
    Engine& engine = Engine::Get();
    // One overlay at a time: a second call while it is open changes nothing.
    if (engine.Find("LeaderboardOverlay"))
        return;
    GameObject* canvas = ui::Canvas("LeaderboardOverlay");
    // A popup like the screen's own: the back key closes it through its close button.
    canvas->tag = "Popup";
    // A dim full-screen backdrop that swallows touches meant for the screen below.
    ui::Panel(canvas, "Backdrop",
              {.size = ui::kCanvasSize, .color = Color::Rgba8(10, 10, 30, 210)});
    GameObject* panel = ui::Panel(canvas, "Board",
                                  {.position = {0, 40},
                                   .size = {940, 1500},
                                   .color = Color::Rgba8(250, 248, 255),
                                   .shape = Image::Shape::RoundRect,
                                   .radius = 48});
    ui::Label(panel, "Title",
              {.position = {0, 660},
               .size = {860, 110},
               .text = Tr("Leaderboards"),
               .fontSize = 72,
               .color = Color::Rgba8(90, 40, 160),
               .bold = true});
    // This device's boards, together, so that another view of the boards can take their place.
    GameObject* device = engine.CreateObject("DeviceBoards", panel);
    // Each board takes 250 units: the first has its title at 500 and its scores at 425, the second
    // at 250 and 175.
    float y = 500;
    for (const BoardInfo& b : boards) {
        ui::Label(device, "BoardTitle",
                  {.position = {0, y},
                   .size = {860, 70},
                   .text = Tr(b.title),
                   .fontSize = 52,
                   .color = Color::Rgba8(60, 60, 90),
                   .align = Text::Align::Left,
                   .bold = true});
        auto entries = Scores(b.id);
        std::string line;
        if (entries.empty()) {
            line = Tr("No scores yet");
        } else {
            // Scores puts the best first, so these are the top three, or fewer when the board has
            // fewer.
            for (size_t i = 0; i < std::min<size_t>(entries.size(), 3); ++i) {
                if (i)
                    line += "   ";
                const std::string score = Numbers().Integer(entries[i].score);
                // Where lower is better the score is shown as seconds, so two entries read like
                // "P1  35 s   P2  42 s" before translation.
                line += entries[i].player + "  " +
                        (b.lowerIsBetter ? TrFormat("{0} s", {score}) : score);
            }
        }
        ui::Label(device, "BoardScores",
                  {.position = {0, y - 75},
                   .size = {860, 64},
                   .text = line,
                   .fontSize = 44,
                   .color = Color::Rgba8(110, 110, 130),
                   .align = Text::Align::Left});
        y -= 250;
    }
    Button* close = ui::MakeButton(panel, "LeaderboardCloseBtn",
                                   {.position = {0, -640},
                                    .size = {420, 130},
                                    .label = Tr("Close"),
                                    .fontSize = 56,
                                    .color = Color::Rgba8(139, 0, 255)});
    // With the canvas gone, the next call builds the overlay again from the scores of that moment.
    close->AddListener([canvas] { Engine::Get().Destroy(canvas); });
}

}  // namespace om
