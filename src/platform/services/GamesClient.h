#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace om {

// A games-service client: sign-in, player name, score boards and the service's
// leaderboard screen. Completions run later, on the main thread.
class GamesClient {
  public:
    virtual ~GamesClient() = default;
    virtual void SetDebugLog(bool on) = 0;
    virtual void Activate() = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void Authenticate(std::function<void(bool success)> done) = 0;
    virtual std::string UserName() const = 0;
    virtual void ReportScore(int64_t score, const std::string& board,
                             std::function<void(bool success)> done) = 0;
    virtual void ShowLeaderboardUI() = 0;
};

// One board of the local client: its identifier and the title that its screen shows.
struct BoardInfo {
    std::string id;
    std::string title;
    bool lowerIsBetter = false;
};

// What a games client is made with: the signed-in player's name and the boards it keeps.
struct GamesSetup {
    std::string playerName;
    std::vector<BoardInfo> boards;
};

// The built-in client: boards live in the preference store's SQLite file, sign-in gives
// the configured player name (an empty name fails), and the leaderboard screen is an
// overlay on the current scene's canvas listing every board.
class LocalGamesClient : public GamesClient {
  public:
    LocalGamesClient(std::string playerName, std::vector<BoardInfo> boardList);
    void SetDebugLog(bool on) override { debugLog = on; }
    void Activate() override { active = true; }
    bool IsAuthenticated() const override { return authenticated; }
    void Authenticate(std::function<void(bool success)> done) override;
    std::string UserName() const override { return authenticated ? player : std::string(); }
    void ReportScore(int64_t score, const std::string& board,
                     std::function<void(bool success)> done) override;
    void ShowLeaderboardUI() override;

    // Every stored score of a board, best first.
    struct Entry {
        std::string player;
        int64_t score;
    };
    std::vector<Entry> Scores(const std::string& board) const;
    const std::vector<BoardInfo>& Boards() const { return boards; }

  private:
    std::string player;
    std::vector<BoardInfo> boards;
    bool debugLog = false;
    bool active = false;
    bool authenticated = false;
};

}  // namespace om
