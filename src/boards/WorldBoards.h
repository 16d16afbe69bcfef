#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/WorldBoardsPort.h"
#include "net/ClientMessage.h"
#include "net/ServerMessage.h"
#include "platform/net/Connection.h"
#include "platform/scene/EngineObserver.h"

namespace om {

class Engine;
class PrefStore;

// The world boards' client: a connection of its own to the game server, on which it says
// hello with the stored id and secret, keeps one ticket in the store for the next game of
// each board, fetches the day's challenge and the boards' standings, and sends every finished
// ticket game's score with its replay. A score waits in the store until the server has
// answered it, so one made offline, or left when the game was closed, goes when the server is
// back; the server takes each ticket once, so a score sent again is never counted twice.
// It runs between frames (an engine observer) and never waits on the network.
class WorldBoards : public WorldBoardsPort, public EngineObserver {
  public:
    struct Options {
        std::string serverUrl;  // ws://HOST:PORT/; empty: no server, nothing is sent
        std::string playerName;
        // Milliseconds since 1970 (tickets expire, days change by it); the system's clock
        // when empty.
        std::function<int64_t()> nowMs;
    };
    // Seconds between tries to reach the server, doubling from the first to the last, and
    // how old a board's standing may be before it is asked for again.
    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLastRetrySeconds = 60;
    static constexpr double kStandingSeconds = 30;
    // A ticket this close to its end is not dealt from: the game might outlast it.
    static constexpr int64_t kTicketMarginMs = 3600 * 1000;

    WorldBoards(Engine& engine, Options options);
    ~WorldBoards() override;
    WorldBoards(const WorldBoards&) = delete;
    WorldBoards& operator=(const WorldBoards&) = delete;

    bool IsOnline() const override { return state == State::Welcomed; }
    std::optional<uint64_t> TakeSeed(GameMode mode, GameLevel level) override;
    std::optional<uint64_t> StartDaily(GameMode mode, bool* isCounted) override;
    void GameRecorded(const Recording& game, const GameOutcome& outcome) override;
    WorldStanding Board(const std::string& board) override;
    DailyState Daily() const override;
    int WaitingScores() const override { return static_cast<int>(outbox.size()); }

    void OnFrame(double unscaledDelta, const std::vector<InputEvent>& events) override;

    // "YYYY-MM-DD" of a moment in UTC.
    static std::string DayOf(int64_t msSince1970);

  private:
    enum class State { Offline, Connecting, Welcomed };
    struct Ticket {
        std::string board;
        uint64_t seed = 0;
        int64_t expiresMs = 0;
        std::string text;
    };
    int64_t Now() const;
    PrefStore* Store() const;
    void LoadStore(PrefStore& store);
    void Open();
    void Lost(const std::string& why);
    void Send(const net::ClientMessage& message);
    void Handle(const std::string& text);
    void Welcomed(const net::Welcome& welcome);
    void Keep(const net::TicketIssued& ticket, const std::string& prefix);
    void Answered(const std::string& ticket, bool bAccepted, const std::string& line, bool bKeep);
    void RequestMissing();
    void SendWaiting();
    std::optional<Ticket> StoredTicket(const std::string& key) const;
    std::string DailyBoardName(GameMode mode) const;

    Engine& engine;
    Options options;
    std::unique_ptr<Connection> connection;
    State state = State::Offline;
    bool bLoaded = false;
    double nextTry = 0;
    double retrySeconds = kFirstRetrySeconds;
    // Games dealt from a ticket and not yet finished, by seed.
    std::map<uint64_t, Ticket> inPlay;
    // Scores waiting for the server's answer, by store key, and those sent on this connection.
    std::map<std::string, std::string> outbox;
    std::set<std::string> sent;
    std::set<std::string> ticketsAsked;
    std::map<std::string, WorldStanding> standings;
    std::map<std::string, double> standingAsked;
    std::optional<net::DailyChallenge> daily;
    double dailyAsked = -1;
};

}  // namespace om
