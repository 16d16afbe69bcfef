#pragma once

#include <string>
#include <vector>

#include "core/WorldBoardsPort.h"
#include "platform/replay/Recording.h"

namespace om {

// The world boards as a replay has them: no server, and the seeds the recorded run's tickets
// gave, handed out again in the order its notes keep them.
class WorldPortReplay : public WorldBoardsPort {
  public:
    explicit WorldPortReplay(const Recording& recording);
    ~WorldPortReplay() override;

    bool IsOnline() const override { return false; }
    std::optional<uint64_t> TakeSeed(GameMode mode, GameLevel level) override;
    std::optional<uint64_t> StartDaily(GameMode mode, bool* isCounted) override;
    void GameRecorded(const Recording&, const GameOutcome&) override {}
    WorldStanding Board(const std::string&) override { return {}; }
    DailyState Daily() const override { return {}; }
    int WaitingScores() const override { return 0; }

  private:
    std::optional<uint64_t> Next(const char* kind, bool* isCounted);
    struct Given {
        std::string kind;
        std::optional<uint64_t> seed;
        bool isCounted = false;
    };
    std::vector<Given> given;
    size_t next = 0;
};

}  // namespace om
