#pragma once

#include <string>

#include "core/WorldBoardsPort.h"

namespace om {

class Recorder;

// Stands in for the world boards' client while a run is recorded: every seed the server's
// tickets gave a game is input from outside the engine, so it goes into the recording as a
// note ("seed TAKE 77", "seed DAILY none"), for the replay to hand out again in the same
// order. Everything else goes straight to the client.
class WorldPortRecorder : public WorldBoardsPort {
  public:
    WorldPortRecorder(WorldBoardsPort& client, Recorder& recorder);
    ~WorldPortRecorder() override;

    bool IsOnline() const override { return client.IsOnline(); }
    std::optional<uint64_t> TakeSeed(GameMode mode, GameLevel level) override;
    std::optional<uint64_t> StartDaily(GameMode mode, bool* isCounted) override;
    void GameRecorded(const Recording& game, const GameOutcome& outcome) override {
        client.GameRecorded(game, outcome);
    }
    WorldStanding Board(const std::string& board) override { return client.Board(board); }
    DailyState Daily() const override { return client.Daily(); }
    int WaitingScores() const override { return client.WaitingScores(); }

    // The note of a seed handed out ("take" or "daily"), and what it says.
    static std::string Note(const char* kind, std::optional<uint64_t> seed, bool isCounted);
    static bool Read(const std::string& note, std::string& kind, std::optional<uint64_t>& seed,
                     bool& isCounted);

  private:
    WorldBoardsPort& client;
    Recorder& recorder;
};

}  // namespace om
