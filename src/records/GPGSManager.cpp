#include "records/GPGSManager.h"

#include <memory>

#include "core/PrefKeys.h"
#include "platform/Engine.h"
#include "platform/GamesClient.h"
#include "platform/Text.h"
#include "records/GPGSIds.h"

namespace om {

namespace {
void ShowSignedIn(Text* label, std::weak_ptr<void> labelAlive, const std::string& name) {
    DebugLog(name);
    if (label && !labelAlive.expired())
        label->text = "name : " + name + "\n";
}
}  // namespace

GPGSManager* GPGSManager::GetInstance() {
    static GPGSManager wrapper;
    return &wrapper;
}

void GPGSManager::Register() {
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
    std::weak_ptr<void> alive = gtext ? gtext->gameObject->LifeToken() : std::weak_ptr<void>();
    if (client->IsAuthenticated()) {
        ShowSignedIn(gtext, alive, client->UserName());
        return;
    }
    client->Authenticate([client, gtext, alive](bool success) {
        if (success) {
            ShowSignedIn(gtext, alive, client->UserName());
        } else {
            DebugLog("Login Fail");
            if (gtext && !alive.expired())
                gtext->text = "Login Fail\n";
        }
    });
}

void GPGSManager::ShowLeaderBoard() {
    if (GamesClient* client = Engine::Get().Games())
        client->ShowLeaderboardUI();
}

void GPGSManager::Report(int64_t score, const std::string& board) {
    if (GamesClient* client = Engine::Get().Games()) {
        client->ReportScore(score, board, [](bool) {});
    }
}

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

void GPGSManager::SetLeaderBoard_Combo(GameLevel level) {
    PrefStore& prefs = Engine::Get().Prefs();
    if (level == GameLevel::NORMAL) {
        Report(prefs.GetInt(keys::ComboMaxCombo(level)), GPGSIds::leaderboard_combo_normal);
    } else if (level == GameLevel::HARD) {
        Report(prefs.GetInt(keys::ComboMaxCombo(level)), GPGSIds::leaderboard_combo_hard);
    }
}

}  // namespace om
