#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/CardTable.h"
#include "core/Deck.h"
#include "net/ClientMessage.h"
#include "net/ErrorCode.h"
#include "net/ServerMessage.h"
#include "platform/scene/Random.h"
#include "server/Peer.h"

namespace om::server {

// One room: its seats, the game on the table and the judging of touches. It knows nothing
// of sockets: it is told what players do, with the time, and tells their peers what
// happened. Requests answer an error code when they are refused, which then changed nothing.
class Room {
  public:
    // How long a room may go without anything from its players, and how long a finished
    // game's result stays readable.
    static constexpr int64_t kIdleUs = 10LL * 60 * 1000 * 1000;
    static constexpr int64_t kOverUs = 60LL * 1000 * 1000;
    // Locks and the wait after a take are checked against a touch's corrected time; this much
    // leeway keeps a round trip measured a little long from refusing an honest touch.
    static constexpr int64_t kGraceUs = 50 * 1000;

    using Refusal = std::optional<net::ErrorCode>;

    Room(std::string code, net::RoomLevel level, uint64_t seed, int64_t nowUs);
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    const std::string& Code() const { return code; }
    net::RoomLevel Level() const { return level; }
    net::RoomPhase Phase() const { return phase; }
    int SeatCount() const { return static_cast<int>(seats.size()); }
    // The player's seat, or -1.
    int SeatOf(const std::string& playerId) const;
    // Seated and not out.
    bool IsIn(const std::string& playerId) const;

    Refusal Join(const std::string& playerId, const std::string& name,
                 const std::shared_ptr<Peer>& peer, int64_t nowUs);
    Refusal Rejoin(const std::string& playerId, const std::shared_ptr<Peer>& peer, int64_t nowUs);
    Refusal Leave(const std::string& playerId, int64_t nowUs);
    Refusal Start(const std::string& playerId, int64_t nowUs);
    void Rename(const std::string& playerId, const std::string& name, int64_t nowUs);
    // Queues a touch that reached the server at arrivalUs. Refused at once when it can never
    // count; otherwise its answer (take, lock, or late/wait/locked) comes from Judge.
    Refusal Touch(const std::string& playerId, const net::TouchIcon& touch, int64_t arrivalUs);
    // Judges every queued touch whose hold is over, in order of corrected time.
    void Judge(int64_t nowUs);
    // When the next queued touch may be judged; nothing when none waits.
    std::optional<int64_t> NextJudgementUs() const;
    // The peer's connection is gone; the seat waits kRejoinMs for the player. A peer that is
    // no longer the seat's (the player came back on another) changes nothing.
    void Drop(const std::string& playerId, const Peer* peer, int64_t nowUs);
    // Expires dropped seats and closes the room; the reason when it closed ("idle", "over",
    // "empty"), after which it must be thrown away.
    std::optional<std::string> Tick(int64_t nowUs);
    // Tells everyone online that the room is closing, for a reason of the server's.
    void Close(const std::string& reason);

  private:
    struct SeatState {
        std::string playerId;
        std::string name;
        std::weak_ptr<Peer> peer;
        bool isOnline = true;
        bool isOut = false;
        int64_t droppedUs = 0;
        int64_t lockedUntilUs = 0;
    };
    struct QueuedTouch {
        int seat = 0;
        net::TouchIcon touch;
        int64_t correctedUs = 0;
        int64_t releaseUs = 0;
        uint64_t order = 0;
    };

    void SendTo(int seat, const net::ServerMessage& message) const;
    void SendToAll(const net::ServerMessage& message) const;
    void SendRoomState() const;
    net::RoomState StateFor(int seat) const;
    net::Deal DealFor(int seat) const;
    std::vector<int32_t> Counts() const;
    net::Result Ranking() const;
    void RemoveSeat(int seat);
    void JudgeOne(const QueuedTouch& queued, int64_t nowUs);
    void Refuse(int seat, net::ErrorCode code, const std::string& detail) const;

    std::string code;
    net::RoomLevel level;
    net::RoomPhase phase = net::RoomPhase::Lobby;
    Random rng;
    std::vector<SeatState> seats;
    int host = 0;
    Deck deck;
    CardTable table;
    std::vector<QueuedTouch> queue;
    uint64_t nextOrder = 0;
    int64_t lastActivityUs = 0;
    int64_t waitUntilUs = 0;
    int64_t endedUs = 0;
};

}  // namespace om::server
