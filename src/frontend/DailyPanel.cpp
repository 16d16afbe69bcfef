/*
 * Shows the day's two deals with the best score and this player's rank, and starts a game on
 * either. While the root is active, Update calls Refresh each frame, which asks the port again but
 * rewrites the texts only when a key built from the displayed values has changed. Play gets the
 * day's seed from the port and leaves it with the mode and level on GameManager before loading the
 * scene. When it cannot, it sets a note that holds the status line until the next Show.
 */
#include "frontend/DailyPanel.h"

#include "core/GameManager.h"
#include "core/SoundPort.h"
#include "core/WorldBoardsPort.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace om {

namespace {

void SetText(const Ref<Text>& label, const std::string& text) {
    if (label && label->text != text)
        label->text = text;
}

// Gives names like "daily-classic-2026-11-02"; the "classic" inside is what makes ScoreText write
// seconds instead of a combo count.
std::string BoardName(GameMode mode, const std::string& day) {
    return std::string("daily-") + (mode == GameMode::CLASSIC ? "classic-" : "combo-") + day;
}

}  // namespace

std::vector<RequiredRef> DailyPanel::RequiredRefs() const {
    return {{"root", root},
            {"day", day},
            {"status", status},
            {"classic.best", classic.best},
            {"classic.you", classic.you},
            {"classic.play", classic.play},
            {"combo.best", combo.best},
            {"combo.you", combo.you},
            {"combo.play", combo.play}};
}

void DailyPanel::Show() {
    note.clear();
    // A built key is never empty, so clearing this forces the Refresh below to write the texts
    // even when nothing has changed.
    shown.clear();
    if (root)
        root->SetActive(true);
    Refresh();
}

void DailyPanel::Hide() {
    if (root)
        root->SetActive(false);
}

void DailyPanel::Update() {
    if (root && root->ActiveInHierarchy())
        Refresh();
}

void DailyPanel::Refresh() {
    WorldBoardsPort* port = WorldBoardsPort::Current();
    const DailyState today = port ? port->Daily() : DailyState{};
    // A value newly shown below must join this key as well, or a change in it alone would leave
    // the old text on the screen.
    std::string key = std::to_string(port != nullptr) + (port && port->IsOnline() ? "1" : "0") +
                      today.day + std::to_string(today.isKnown) + note;
    for (const DailyState::Board* b : {&today.classic, &today.combo}) {
        key += "|" + std::to_string(b->isPlayed) + std::to_string(b->standing.isKnown) +
               std::to_string(b->standing.count) + std::to_string(b->standing.rank) +
               std::to_string(b->standing.score);
        for (const WorldEntry& e : b->standing.top)
            key += e.name + std::to_string(e.score);
    }
    if (key == shown)
        return;
    shown = key;

    SetText(day, today.day.empty() ? "" : TrFormat("Today, {0} (UTC)", {today.day}));
    // The note of a failed Play comes before every other status line.
    std::string line = note;
    if (line.empty()) {
        if (!port)
            line = Tr("The daily deals come from a game server; none is set.");
        else if (!today.isKnown)
            line = port->IsOnline() ? Tr("Asking the server for today's deals...")
                                    : Tr("Today's deals come from the server, which cannot be "
                                         "reached now.");
        else
            line = Tr("Your first game of each counts; later ones are practice.");
    }
    SetText(status, line);
    for (GameMode mode : {GameMode::CLASSIC, GameMode::COMBO}) {
        const DailyState::Board& b = mode == GameMode::CLASSIC ? today.classic : today.combo;
        Board& view = mode == GameMode::CLASSIC ? classic : combo;
        const std::string board = BoardName(mode, today.day);
        const WorldStanding& s = b.standing;
        // No answer yet leaves the line blank, an answer with an empty list says that nobody has
        // played, and otherwise the first entry is the best.
        SetText(view.best, !s.isKnown || s.top.empty()
                               ? (s.isKnown ? Tr("Nobody has played it yet today.") : "")
                               : TrFormat("Today's best: {0}, {1}",
                                          {s.top.front().name, WorldBoardsPort::ScoreText(
                                                                   board, s.top.front().score)}));
        std::string you;
        // Rank 0 means not on the board, so a game begun but not yet ranked falls to the next
        // case. With nothing known, the text stays empty.
        if (s.rank > 0)
            you = TrFormat("You: rank {0} of {1}, {2}",
                           {Numbers().Integer(s.rank), Numbers().Integer(s.count),
                            WorldBoardsPort::ScoreText(board, s.score)});
        else if (b.isPlayed)
            you = Tr("Played today: it is on the board once the server has it.");
        else if (today.isKnown)
            you = Tr("Not played yet today.");
        SetText(view.you, you);
        // The buttons answer whatever the server said: a touch asks the port, whose answer a
        // replay of the run gives again.
        if (view.play) {
            if (GameObject* label = view.play->gameObject->FindChild("Text")) {
                if (auto* t = label->GetComponent<Text>())
                    t->text = b.isPlayed ? Tr("Practice") : Tr("Play");
            }
        }
    }
}

void DailyPanel::Play(GameMode mode) {
    WorldBoardsPort* port = WorldBoardsPort::Current();
    GameManager* gm = GameManager::Instance();
    bool isCounted = false;
    const std::optional<uint64_t> seed = port ? port->StartDaily(mode, &isCounted) : std::nullopt;
    // Leaves before GameManager is touched, so a failed start keeps the menu's state. The note is
    // part of the key, which lets Refresh show it at once.
    if (!seed || !gm) {
        note = Tr("Today's deal is not here yet.");
        Refresh();
        return;
    }
    PlaySound(Clip::btnClick);
    // These are set before LoadScene, so that the new scene finds the day's mode, level and seed
    // in place.
    gm->gameMode = mode;
    gm->gameLevel = GameLevel::NORMAL;
    gm->sceneState = GameScene::INGAME;
    gm->nextGameSeed = seed;
    DebugLog(std::string("Daily ") + (mode == GameMode::CLASSIC ? "Classic" : "Combo") +
             (isCounted ? ": the day's counted game" : ": practice"));
    Engine::Get().LoadScene(ModeScene(mode));
}

}  // namespace om
