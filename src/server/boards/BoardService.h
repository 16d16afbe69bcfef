#pragma once

#include <boost/asio/io_context.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "net/ClientMessage.h"
#include "net/ServerMessage.h"
#include "server/boards/BoardStore.h"
#include "server/boards/TicketSigner.h"
#include "server/boards/WorkerThread.h"

namespace om::server {

class GameServer;
class Session;

// The world boards on the game server: it hands out tickets (a signed seed for a player's
// next game on a board, or the day's deal), shows the boards, and takes a score only as the
// replay of its game, which it plays through the game's own rules on its headless engine,
// one at a time on a thread of its own, and enters only when the replay comes to the score
// it claims, from the ticket's seed, on the ticket's board, once.
class BoardService {
  public:
    struct Options {
        // Milliseconds since 1970: tickets expire and days change by it; the system's clock
        // when empty.
        std::function<int64_t()> nowMs;
        int64_t ticketLifeMs = 7LL * 24 * 3600 * 1000;
        // A day's ticket is taken this long after its day ends, for a game played offline.
        int64_t dailyGraceMs = 2LL * 24 * 3600 * 1000;
        int ticketsPerHour = 60;
        // Replays waiting to be checked at most; past it a score is refused as busy (the client
        // keeps it and sends it again later).
        size_t mostWaiting = 64;
    };

    BoardService(boost::asio::io_context& io, GameServer& server, std::unique_ptr<BoardStore> store,
                 Options options);
    ~BoardService();
    BoardService(const BoardService&) = delete;
    BoardService& operator=(const BoardService&) = delete;

    // Whether the service could take its signing key from the store.
    bool IsReady() const { return signer != nullptr; }
    // Replays checked since the start, and how many of them came to their score.
    uint64_t Checked() const { return checked; }

  private:
    int64_t Now() const;
    void OnTicket(Session& s, const net::RequestTicket& m);
    void OnDaily(Session& s);
    void OnBoard(Session& s, const net::RequestBoard& m);
    void OnUpload(Session& s, std::string_view bytes);
    void Refuse(Session& s, const std::string& ticket, int reason, const std::string& detail);
    net::TicketIssued Issue(const TicketSigner::Ticket& t) const;

    boost::asio::io_context& io;
    GameServer& server;
    std::unique_ptr<BoardStore> store;
    Options options;
    std::unique_ptr<TicketSigner> signer;
    std::unique_ptr<WorkerThread> checker;
    // Tickets handed out this hour, by player; uploads being checked, by connection.
    std::unordered_map<std::string, std::pair<int64_t, int>> issued;
    std::unordered_set<uint64_t> checking;
    uint64_t checked = 0;
};

}  // namespace om::server
