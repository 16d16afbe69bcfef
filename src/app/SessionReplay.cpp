/*
 * Plays a recording back and compares the games it yields with those the recording noted. The
 * calls go in the order Load, Attach, Start, then the engine's run, then Finish; Start and Finish
 * use the engine pointer that Attach sets. While frames play, each finished game is added to seen,
 * and Finish walks that list beside noted, which was filled when the recording was loaded. The
 * engine must outlive this object, whose destructor still calls it.
 */
#include "app/SessionReplay.h"

#include <algorithm>
#include <cstdio>

#include "app/SessionRecording.h"
#include "platform/scene/Engine.h"
#include "replay/GameReplay.h"

namespace om {

namespace {

// The two tables are indexed by the enum values, so their order must follow GameMode and
// GameLevel. A line reads like "Classic EASY, 12 cards to 9, 83.40 s", with the combo count in
// place of the cards in combo mode.
std::string Describe(const GameOutcome& o) {
    static const char* const kModes[] = {"Classic", "Combo", "Multi"};
    static const char* const kLevels[] = {"EASY", "NORMAL", "HARD", "TUTORIAL"};
    char time[32];
    std::snprintf(time, sizeof time, "%.2f s", static_cast<double>(o.playTime));
    std::string line = std::string(kModes[static_cast<int>(o.mode)]) + " " +
                       kLevels[static_cast<int>(o.level)] + ", ";
    if (o.mode == GameMode::COMBO) {
        line += std::to_string(o.player1Combo) + " COMBO";
    } else {
        line += std::to_string(o.player1Cards) + " cards to " + std::to_string(o.player2Cards);
    }
    return line + ", " + time;
}

// Text that does not read as a result is shown unchanged.
std::string DescribeNote(const std::string& note) {
    auto outcome = GameOutcome::FromNote(note);
    return outcome ? Describe(*outcome) : note;
}

}  // namespace

std::unique_ptr<SessionReplay> SessionReplay::Load(const std::string& path, std::string* error) {
    Recording recording;
    if (!Recording::Load(path, recording, error))
        return nullptr;
    return std::unique_ptr<SessionReplay>(new SessionReplay(std::move(recording)));
}

// playback is given the member and not the parameter, which is empty after the move. This needs
// recording to be declared before playback in the class.
SessionReplay::SessionReplay(Recording played) : recording(std::move(played)), playback(recording) {
    for (const Recording::Note& note : recording.notes) {
        if (GameOutcome::FromNote(note.text))
            noted.push_back(note);
    }
}

// Without Attach there is no engine to let go of.
SessionReplay::~SessionReplay() {
    if (engine) {
        engine->SetFeed(nullptr);
        engine->RemoveObserver(this);
    }
}

std::string SessionReplay::PlayerName() const {
    return recording.Info(SessionRecording::kPlayer);
}

void SessionReplay::Attach(Engine& e) {
    engine = &e;
    worldPort = std::make_unique<WorldPortReplay>(recording);
    e.AddObserver(this);
    // A store opened before the observer was added has already sent its notice, so the call is
    // made by hand.
    if (e.PrefsOpen())
        OnPrefsOpened(e.Prefs(), true);
    games = std::make_unique<GameRecorder>(e, [this](const Recording&, const GameOutcome& outcome) {
        // The frame count at this moment is kept with the result, since both must match the
        // recording.
        seen.push_back(Recording::Note{playback.Played(), outcome.ToNote()});
    });
}

void SessionReplay::OnPrefsOpened(PrefStore& store, bool) {
    // The replay's store starts as the recorded one did, before anything reads it.
    if (recording.store)
        recording.store->ApplyTo(store);
}

bool SessionReplay::Start(std::string* error) {
    // A single game's scene has to be set up before the feed is handed over; if that fails, no
    // recorded frame is played.
    if (recording.kind == Recording::Kind::Game && !GameReplay::Begin(*engine, recording, error))
        return false;
    engine->SetFeed(&playback);
    return true;
}

bool SessionReplay::Finish(const std::function<void(const std::string&)>& out, std::string* why) {
    engine->SetFeed(nullptr);
    const uint64_t played = playback.Played();
    bool bSame = true;
    size_t expected = 0;
    for (const Recording::Note& note : noted) {
        // A replay stopped early is not blamed for later games: with notes at frames 300 and 800
        // and 500 frames played, one game is expected. The break relies on the notes being in
        // frame order.
        if (note.frame > played)
            break;
        ++expected;
    }
    // Running to the longer of the two counts finds a missing game as well as an extra one, and
    // the first difference ends the loop.
    for (size_t i = 0; i < std::max(expected, seen.size()) && bSame; ++i) {
        // Testing the lengths before comparing keeps both indexes in range.
        if (i >= seen.size()) {
            *why = "the recording's game " + std::to_string(i + 1) + " (" +
                   DescribeNote(noted[i].text) + ", after frame " + std::to_string(noted[i].frame) +
                   ") did not end in the replay";
            bSame = false;
        } else if (i >= expected || !(seen[i] == noted[i])) {
            *why = "game " + std::to_string(i + 1) + " came to " + DescribeNote(seen[i].text) +
                   " after frame " + std::to_string(seen[i].frame) + "; the recording says " +
                   (i < expected ? DescribeNote(noted[i].text) + " after frame " +
                                       std::to_string(noted[i].frame)
                                 : std::string("no game ended there"));
            bSame = false;
        } else {
            out("replay: game " + std::to_string(i + 1) + " after frame " +
                std::to_string(seen[i].frame) + ": " + DescribeNote(seen[i].text) +
                ", as recorded");
        }
    }
    if (bSame) {
        // Stopping early is mentioned but is no failure, and a recording without games passes with
        // this line alone.
        out("replay: " + std::to_string(played) + " of " + std::to_string(recording.frames.size()) +
            " frames played" + (played < recording.frames.size() ? " (stopped early)" : "") + "; " +
            std::to_string(seen.size()) + (seen.size() == 1 ? " game" : " games") + " as recorded");
    }
    return bSame;
}

}  // namespace om
