/*
 * Stands in for the world boards' client: constructing a FakeWorld makes it the current port and
 * destroying it clears that. Tests fill in the answers first and read back afterwards what was
 * asked for.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/WorldBoardsPort.h"

namespace om {

// A world boards' client whose standings the test sets.
class FakeWorld : public WorldBoardsPort {
  public:
    FakeWorld() { SetCurrent(this); }
    ~FakeWorld() override { SetCurrent(nullptr); }
    bool IsOnline() const override { return bOnline; }
    std::optional<uint64_t> TakeSeed(GameMode, GameLevel) override { return std::nullopt; }
    std::optional<uint64_t> StartDaily(GameMode mode, bool* isCounted) override {
        // The request is noted even when dailySeed is empty, so started counts attempts, not deals
        // given.
        started.push_back(mode);
        if (isCounted)
            *isCounted = true;
        return dailySeed;
    }
    void GameRecorded(const Recording&, const GameOutcome&) override {}
    WorldStanding Board(const std::string& board) override {
        asked.push_back(board);
        // A board the test did not set gets a default standing, which the lookup also adds to the
        // map.
        return standings[board];
    }
    DailyState Daily() const override { return daily; }
    int WaitingScores() const override { return 0; }
    bool bOnline = true;
    std::map<std::string, WorldStanding> standings;
    std::vector<std::string> asked;
    DailyState daily;
    std::optional<uint64_t> dailySeed;
    std::vector<GameMode> started;
};

}  // namespace om
