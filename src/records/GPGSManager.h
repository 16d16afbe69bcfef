#pragma once

#include <cstdint>
#include <string>

#include "core/GamesService.h"

namespace om {

// Wraps the games-service client: sign-in with a status label, score reports of new
// Normal and Hard records, and the service's leaderboard screen. Failures are ignored.
class GPGSManager : public GamesService {
  public:
    // The single wrapper, made at the first call.
    static GPGSManager* GetInstance();
    // Lets the game core reach the wrapper through GamesService::GetInstance().
    static void Register();

    void Init() override;
    void SignIn(Text* gtext) override;
    void ShowLeaderBoard() override;
    void SetLeaderBoard_Classic(GameLevel level) override;
    void SetLeaderBoard_Combo(GameLevel level) override;

    // A stored best time in whole seconds, truncated toward zero.
    static int64_t TimeScore(float seconds) { return static_cast<int64_t>(seconds); }

  private:
    void Report(int64_t score, const std::string& board);
};

}  // namespace om
