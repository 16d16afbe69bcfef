/*
 * Passes sign-in, leaderboard and score requests on to the engine's games client, which is looked
 * up afresh in each method and may be absent. Scores are not handed in by the caller: the two
 * SetLeaderBoard methods read the stored record from the preferences, so a new record has to be
 * stored before they are called.
 */
#include "records/GPGSManager.h"

#include "core/PrefKeys.h"
#include "core/WorldBoardsPort.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "platform/services/GamesClient.h"
#include "platform/text/Tr.h"
#include "platform/ui/Text.h"
#include "records/GPGSIds.h"
#include "records/WorldRanks.h"

namespace om {

namespace {
// Logs the name even when the label has gone.
void ShowSignedIn(Text* label, const std::string& name) {
    DebugLog(name);
    if (label)
        label->text = TrFormat("name : {0}", {name}) + "\n";
}
}  // namespace

GPGSManager* GPGSManager::GetInstance() {
    static GPGSManager wrapper;
    return &wrapper;
}

void GPGSManager::Register() {
    // Only the maker is handed over here; the wrapper itself is built when GetInstance first runs.
    GamesService::RegisterMaker([]() -> GamesService* { return GetInstance(); });
}

void GPGSManager::Init() {
    GamesClient* client = Engine::Get().Games();
    if (!client)
        return;
    client->SetDebugLog(true);
    client->Activate();
}

void GPGSManager::SignIn(Text* gtext) {
    GamesClient* client = Engine::Get().Games();
    if (!client)
        return;
    // The label may be gone by the time the answer arrives (the title scene was left).
    Ref<Text> label = gtext;
    // A player already signed in gets the name at once, with no second request.
    if (client->IsAuthenticated()) {
        ShowSignedIn(label, client->UserName());
        return;
    }
    // The callback holds its own Ref to the label and tests it again before writing.
    client->Authenticate([client, label](bool success) {
        if (success) {
            ShowSignedIn(label, client->UserName());
        } else {
            DebugLog("Login Fail");
            if (label)
                label->text = Tr("Login Fail") + "\n";
        }
    });
}

void GPGSManager::ShowLeaderBoard() {
    if (GamesClient* client = Engine::Get().Games())
        client->ShowLeaderboardUI();
    // With a world boards' client the screen also shows the world's boards.
    if (WorldBoardsPort::Current())
        WorldRanks::AddTo(Engine::Get().Find("LeaderboardOverlay"));
}

void GPGSManager::Report(int64_t score, const std::string& board) {
    if (GamesClient* client = Engine::Get().Games()) {
        // The answer is dropped, so a failed report is not retried here.
        client->ReportScore(score, board, [](bool) {});
    }
}

// Sends the stored best time in whole seconds, 41.9 as 41. Easy has no board, so that level falls
// through and sends nothing.
void GPGSManager::SetLeaderBoard_Classic(GameLevel level) {
    PrefStore& prefs = Engine::Get().Prefs();
    if (level == GameLevel::NORMAL) {
        Report(TimeScore(prefs.GetFloat(keys::ClassicBestTime(level))),
               GPGSIds::leaderboard_classic_normal);
    } else if (level == GameLevel::HARD) {
        Report(TimeScore(prefs.GetFloat(keys::ClassicBestTime(level))),
               GPGSIds::leaderboard_classic_hard);
    }
}

// Sends the stored highest combo, not the one just played; as with Classic, Easy sends nothing.
void GPGSManager::SetLeaderBoard_Combo(GameLevel level) {
    PrefStore& prefs = Engine::Get().Prefs();
    if (level == GameLevel::NORMAL) {
        Report(prefs.GetInt(keys::ComboMaxCombo(level)), GPGSIds::leaderboard_combo_normal);
    } else if (level == GameLevel::HARD) {
        Report(prefs.GetInt(keys::ComboMaxCombo(level)), GPGSIds::leaderboard_combo_hard);
    }
}

}  // namespace om
