/*
 * Runs one room from lobby to final ranking: the seats, the card table, and which of several
 * nearly simultaneous touches wins. Touch checks a touch and queues it with a corrected time,
 * NextJudgementUs tells when the first one is due, and Judge settles them in corrected order
 * through JudgeOne. A seat number indexes both the seats and the table's piles, so seats are
 * erased only in the lobby and merely marked out after the start. Tick removes players who stayed
 * away too long and decides when the room closes.
 */
#include "server/Room.h"

#include <algorithm>

#include "core/DummyCardInfo.h"
#include "core/GameEnums.h"
#include "net/Protocol.h"

namespace om::server {

namespace {

// Microseconds in a millisecond: the room's times are in microseconds, the net constants it is
// multiplied with in milliseconds.
constexpr int64_t kMs = 1000;

// The constructor casts a RoomLevel to a GameLevel by number, so the enumerators of both have to
// stay equal.
static_assert(static_cast<int>(net::RoomLevel::EASY) == static_cast<int>(GameLevel::EASY));
static_assert(static_cast<int>(net::RoomLevel::NORMAL) == static_cast<int>(GameLevel::NORMAL));
static_assert(static_cast<int>(net::RoomLevel::HARD) == static_cast<int>(GameLevel::HARD));

}  // namespace

Room::Room(std::string roomCode, net::RoomLevel roomLevel, uint64_t seed, int64_t nowUs)
    : code(std::move(roomCode)),
      level(roomLevel),
      rng(seed),
      deck(DummyCardInfo::TableOf(static_cast<GameLevel>(roomLevel))),
      lastActivityUs(nowUs) {}

// Also finds players who are out, since their seats stay after the start; callers that need an
// active player check isOut as well.
int Room::SeatOf(const std::string& playerId) const {
    for (size_t i = 0; i < seats.size(); ++i) {
        if (seats[i].playerId == playerId)
            return static_cast<int>(i);
    }
    return -1;
}

bool Room::IsIn(const std::string& playerId) const {
    const int seat = SeatOf(playerId);
    return seat >= 0 && !seats[static_cast<size_t>(seat)].isOut;
}

Room::Refusal Room::Join(const std::string& playerId, const std::string& name,
                         const std::shared_ptr<Peer>& peer, int64_t nowUs) {
    // Comes before the phase and size checks, so a seated player gets back into a started or full
    // room.
    if (SeatOf(playerId) >= 0)
        return Rejoin(playerId, peer, nowUs);
    if (phase != net::RoomPhase::Lobby)
        return net::ErrorCode::Started;
    if (SeatCount() >= net::kMaxPlayers)
        return net::ErrorCode::RoomFull;
    SeatState seat;
    seat.playerId = playerId;
    seat.name = name;
    seat.peer = peer;
    seats.push_back(std::move(seat));
    lastActivityUs = nowUs;
    SendRoomState();
    return std::nullopt;
}

Room::Refusal Room::Rejoin(const std::string& playerId, const std::shared_ptr<Peer>& peer,
                           int64_t nowUs) {
    const int seat = SeatOf(playerId);
    if (seat < 0)
        return net::ErrorCode::NotSeated;
    SeatState& s = seats[static_cast<size_t>(seat)];
    if (s.isOut)
        return net::ErrorCode::Gone;
    // A new connection for a player still online just replaces the old peer, and the others are
    // not told.
    const bool wasOffline = !s.isOnline;
    s.peer = peer;
    s.isOnline = true;
    lastActivityUs = nowUs;
    if (wasOffline) {
        for (int i = 0; i < SeatCount(); ++i) {
            if (i != seat)
                SendTo(i, net::PlayerBack{seat});
        }
    }
    SendRoomState();
    // The deal shows the table as it is now, so takes missed while away need no replay.
    if (phase == net::RoomPhase::Playing)
        SendTo(seat, DealFor(seat));
    else if (phase == net::RoomPhase::Over)
        SendTo(seat, Ranking());
    return std::nullopt;
}

Room::Refusal Room::Leave(const std::string& playerId, int64_t nowUs) {
    const int seat = SeatOf(playerId);
    if (seat < 0 || seats[static_cast<size_t>(seat)].isOut)
        return net::ErrorCode::NotInRoom;
    // Has to go first: once the seat is erased or its peer reset, SendTo cannot reach the player.
    SendTo(seat, net::Left{});
    lastActivityUs = nowUs;
    if (phase == net::RoomPhase::Lobby) {
        RemoveSeat(seat);
    } else {
        SeatState& s = seats[static_cast<size_t>(seat)];
        // The seat stays in place, because queued touches, piles and the ranking refer to seats by
        // index.
        s.isOut = true;
        s.isOnline = false;
        s.peer.reset();
        SendToAll(net::PlayerOut{seat});
    }
    SendRoomState();
    return std::nullopt;
}

void Room::RemoveSeat(int seat) {
    // With seats 0 to 2 and host 2, removing seat 0 keeps the same player as host at index 1, and
    // removing seat 2 makes seat 1 the host. When host 0 leaves, the index stays 0 and now means
    // the former seat 1. An emptied room keeps host at 0.
    seats.erase(seats.begin() + seat);
    // The host's seat passes to the next one in order; later seats move up by one.
    if (host > seat || host >= SeatCount())
        host = std::max(0, host - 1);
}

Room::Refusal Room::Start(const std::string& playerId, int64_t nowUs) {
    const int seat = SeatOf(playerId);
    if (seat < 0 || seats[static_cast<size_t>(seat)].isOut)
        return net::ErrorCode::NotInRoom;
    if (seat != host)
        return net::ErrorCode::NotHost;
    if (phase != net::RoomPhase::Lobby)
        return net::ErrorCode::Started;
    if (SeatCount() < net::kMinPlayers)
        return net::ErrorCode::TooFewPlayers;
    CardTable::Shuffle(deck, rng);
    table = CardTable(deck, SeatCount());
    // One opening card each, in seat order; the next card is the first centre card.
    for (int i = 0; i < SeatCount(); ++i)
        table.Give(i);
    // Follows the dealing and precedes the messages, which read both the phase and the table.
    phase = net::RoomPhase::Playing;
    lastActivityUs = nowUs;
    waitUntilUs = 0;
    SendRoomState();
    for (int i = 0; i < SeatCount(); ++i)
        SendTo(i, DealFor(i));
    return std::nullopt;
}

void Room::Rename(const std::string& playerId, const std::string& name, int64_t nowUs) {
    const int seat = SeatOf(playerId);
    if (seat < 0)
        return;
    seats[static_cast<size_t>(seat)].name = name;
    lastActivityUs = nowUs;
    SendRoomState();
}

// Judges nothing yet: nullopt means the touch was queued, not that it won. A refused touch never
// enters the queue.
Room::Refusal Room::Touch(const std::string& playerId, const net::TouchIcon& touch,
                          int64_t arrivalUs) {
    const int seat = SeatOf(playerId);
    if (seat < 0 || seats[static_cast<size_t>(seat)].isOut)
        return net::ErrorCode::NotInRoom;
    if (phase != net::RoomPhase::Playing)
        return net::ErrorCode::NotPlaying;
    // A touch made against an earlier centre card was made against the player's earlier top
    // card too: it is late, whatever its icon.
    if (touch.centre != table.Centre())
        return net::ErrorCode::Late;
    // The icon has to be on the player's own top card; whether the centre shows it too is left to
    // JudgeOne.
    const std::vector<int32_t>& top = table.PileAt(seat).top;
    if (std::find(top.begin(), top.end(), touch.icon) == top.end())
        return net::ErrorCode::BadIcon;
    lastActivityUs = arrivalUs;

    const SeatState& s = seats[static_cast<size_t>(seat)];
    const std::shared_ptr<Peer> peer = s.peer.lock();
    QueuedTouch queued;
    queued.seat = seat;
    queued.touch = touch;
    // A touch arriving at 1000 ms with a correction of 40 ms counts as made at 960 ms.
    queued.correctedUs = arrivalUs - (peer ? peer->CorrectionUs() : 0);
    // A touch of another player made before this one may still be on its way: the most it
    // can count earlier than its arrival is that player's correction, so wait that long.
    int64_t hold = 0;
    for (int i = 0; i < SeatCount(); ++i) {
        const SeatState& other = seats[static_cast<size_t>(i)];
        if (i == seat || other.isOut || !other.isOnline)
            continue;
        if (const std::shared_ptr<Peer> p = other.peer.lock())
            hold = std::max(hold, p->CorrectionUs());
    }
    // If the largest correction among the others is 70 ms, the touch counted at 960 ms is due at
    // 1030 ms: a rival's touch arriving later than that counts as later than 960 ms. With nobody
    // else online the hold is 0 and the touch is due at once.
    queued.releaseUs = queued.correctedUs + hold;
    // Arrival order decides between touches with the same corrected time.
    queued.order = nextOrder++;
    queue.push_back(queued);
    return std::nullopt;
}

std::optional<int64_t> Room::NextJudgementUs() const {
    if (queue.empty())
        return std::nullopt;
    // The earliest corrected touch is judged first, so it is its hold that counts.
    const auto first =
        std::min_element(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
            return a.correctedUs != b.correctedUs ? a.correctedUs < b.correctedUs
                                                  : a.order < b.order;
        });
    return first->releaseUs;
}

void Room::Judge(int64_t nowUs) {
    while (!queue.empty()) {
        const auto first =
            std::min_element(queue.begin(), queue.end(), [](const auto& a, const auto& b) {
                return a.correctedUs != b.correctedUs ? a.correctedUs < b.correctedUs
                                                      : a.order < b.order;
            });
        // A later touch whose own hold has run out still waits behind the first, which keeps the
        // corrected order.
        if (first->releaseUs > nowUs)
            return;
        // Copied because erase invalidates the iterator, and JudgeOne may clear the whole queue.
        const QueuedTouch queued = *first;
        queue.erase(first);
        JudgeOne(queued, nowUs);
    }
}

void Room::JudgeOne(const QueuedTouch& queued, int64_t nowUs) {
    const int seat = queued.seat;
    // Checked again, since the player may have left or the game ended while the touch was queued.
    if (seat >= SeatCount() || seats[static_cast<size_t>(seat)].isOut ||
        phase != net::RoomPhase::Playing)
        return;
    SeatState& s = seats[static_cast<size_t>(seat)];
    const double at = queued.touch.clientTime;
    // When an earlier touch took the card, the centre has moved on, and the slower touch ends
    // here.
    if (queued.touch.centre != table.Centre())
        return Refuse(seat, net::ErrorCode::Late, "");
    // The grace accepts a touch made up to kGraceUs before the lock ends. A refusal carries the
    // time left in whole milliseconds, rounded down: 1234567 us is sent as 1234.
    if (queued.correctedUs + kGraceUs < s.lockedUntilUs) {
        const int64_t left = (s.lockedUntilUs - queued.correctedUs) / kMs;
        return Refuse(seat, net::ErrorCode::Locked, std::to_string(left));
    }
    if (queued.correctedUs + kGraceUs < waitUntilUs)
        return Refuse(seat, net::ErrorCode::Wait, "");

    if (!table.CentreShows(queued.touch.icon)) {
        // The lock runs from the judgement, not from the corrected time of the touch. The toucher
        // gets its own clientTime back in the message; the others get 0.
        s.lockedUntilUs = nowUs + net::kWrongTouchLockMs * kMs;
        for (int i = 0; i < SeatCount(); ++i)
            SendTo(i, net::Lock{seat, net::kWrongTouchLockMs, i == seat ? at : 0});
        return;
    }

    table.Take(seat);
    waitUntilUs = nowUs + net::kTakeWaitMs * kMs;
    // Read after the take, so the messages describe the table with the new centre card.
    const std::vector<int32_t> counts = Counts();
    const std::vector<int32_t> next = table.CentreCard();
    for (int i = 0; i < SeatCount(); ++i) {
        net::Take take;
        take.seat = seat;
        take.centre = table.Centre();
        take.centreCard = next;
        // The new top card goes to the taker alone; the other seats learn of it through the
        // counts.
        if (i == seat)
            take.card = table.PileAt(seat).top;
        take.left = table.Left();
        take.counts = counts;
        take.waitMs = net::kTakeWaitMs;
        take.clientTime = i == seat ? at : 0;
        SendTo(i, take);
    }
    if (table.IsUsedUp()) {
        phase = net::RoomPhase::Over;
        endedUs = nowUs;
        // No card is left to win, so the remaining touches are dropped and NextJudgementUs has
        // nothing more to report.
        queue.clear();
        SendToAll(Ranking());
        SendRoomState();
    }
}

void Room::Refuse(int seat, net::ErrorCode error, const std::string& detail) const {
    SendTo(seat, net::Error{error, "touch", detail});
}

void Room::Drop(const std::string& playerId, const Peer* peer, int64_t nowUs) {
    const int seat = SeatOf(playerId);
    if (seat < 0)
        return;
    SeatState& s = seats[static_cast<size_t>(seat)];
    if (s.isOut || !s.isOnline)
        return;
    // The old connection of a player who rejoined may report its end late, and that must not put
    // the new one offline. The pointer passed in is compared, not dereferenced.
    const std::shared_ptr<Peer> current = s.peer.lock();
    if (current && current.get() != peer)
        return;
    s.isOnline = false;
    s.droppedUs = nowUs;
    s.peer.reset();
    if (phase == net::RoomPhase::Over)
        return;
    SendToAll(net::PlayerDropped{seat, net::kRejoinMs});
    SendRoomState();
}

std::optional<std::string> Room::Tick(int64_t nowUs) {
    bool changed = false;
    // Goes downwards because RemoveSeat shifts the later seats down by one, and those have been
    // looked at already.
    for (int i = SeatCount() - 1; i >= 0; --i) {
        SeatState& s = seats[static_cast<size_t>(i)];
        if (s.isOnline || s.isOut || nowUs - s.droppedUs < net::kRejoinMs * kMs)
            continue;
        changed = true;
        if (phase == net::RoomPhase::Lobby) {
            RemoveSeat(i);
        } else {
            s.isOut = true;
            SendToAll(net::PlayerOut{i});
        }
    }
    const bool anyoneLeft =
        std::any_of(seats.begin(), seats.end(), [](const SeatState& s) { return !s.isOut; });
    const bool anyoneOnline =
        std::any_of(seats.begin(), seats.end(), [](const SeatState& s) { return s.isOnline; });
    std::optional<std::string> reason;
    // Players who are offline but within the rejoin time still count as left in the room, so a
    // lobby or a running game outlasts a moment with nobody connected. A finished game does not
    // wait for them.
    if (!anyoneLeft || (phase == net::RoomPhase::Over && !anyoneOnline))
        reason = "empty";
    else if (phase == net::RoomPhase::Over && nowUs - endedUs >= kOverUs)
        reason = "over";
    else if (phase != net::RoomPhase::Over && nowUs - lastActivityUs >= kIdleUs)
        reason = "idle";
    if (reason) {
        Close(*reason);
        return reason;
    }
    if (changed)
        SendRoomState();
    return std::nullopt;
}

void Room::Close(const std::string& reason) {
    // Sent before the peers are reset, since SendTo needs them.
    SendToAll(net::RoomClosed{reason});
    for (SeatState& s : seats)
        s.peer.reset();
}

void Room::SendTo(int seat, const net::ServerMessage& message) const {
    const SeatState& s = seats[static_cast<size_t>(seat)];
    if (!s.isOnline)
        return;
    // The seat does not keep the connection alive. If it is already gone the message is dropped,
    // and Rejoin later sends the current state.
    if (const std::shared_ptr<Peer> peer = s.peer.lock())
        peer->Deliver(message);
}

void Room::SendToAll(const net::ServerMessage& message) const {
    for (int i = 0; i < SeatCount(); ++i)
        SendTo(i, message);
}

void Room::SendRoomState() const {
    for (int i = 0; i < SeatCount(); ++i)
        SendTo(i, StateFor(i));
}

std::vector<int32_t> Room::Counts() const {
    std::vector<int32_t> counts;
    // A seat without a pile counts 0, so there is one entry per seat and StateFor can index the
    // result by seat.
    for (int i = 0; i < SeatCount(); ++i)
        counts.push_back(i < table.PileCount() ? table.PileAt(i).count : 0);
    return counts;
}

net::RoomState Room::StateFor(int seat) const {
    net::RoomState state;
    state.code = code;
    state.level = level;
    state.phase = phase;
    // The one field that depends on the receiver, which is why SendRoomState builds a state for
    // each seat.
    state.you = seat;
    const std::vector<int32_t> counts = Counts();
    for (int i = 0; i < SeatCount(); ++i) {
        const SeatState& s = seats[static_cast<size_t>(i)];
        state.players.push_back(
            net::Seat{i, s.name, counts[static_cast<size_t>(i)], i == host, s.isOnline, s.isOut});
    }
    return state;
}

net::Deal Room::DealFor(int seat) const {
    net::Deal deal;
    deal.centre = table.Centre();
    deal.centreCard = table.CentreCard();
    // Needs a pile for this seat, so a deal is built only while the game is being played.
    deal.card = table.PileAt(seat).top;
    deal.left = table.Left();
    deal.counts = Counts();
    return deal;
}

net::Result Room::Ranking() const {
    std::vector<int> order;
    // Starts in seat order, which the stable sort keeps between players it finds equal.
    for (int i = 0; i < SeatCount(); ++i)
        order.push_back(i);
    const std::vector<int32_t> counts = Counts();
    // Players still in come first, then by cards taken, then by seat.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const bool outA = seats[static_cast<size_t>(a)].isOut;
        const bool outB = seats[static_cast<size_t>(b)].isOut;
        if (outA != outB)
            return !outA;
        return counts[static_cast<size_t>(a)] > counts[static_cast<size_t>(b)];
    });
    net::Result result;
    for (size_t k = 0; k < order.size(); ++k) {
        const int i = order[k];
        const SeatState& s = seats[static_cast<size_t>(i)];
        // The position gives the rank unless the player ties with the one before: 9, 7, 7 and 4
        // cards rank 1, 2, 2 and 4. Someone who is out does not share a rank with someone still
        // in, even with equal cards.
        int32_t rank = static_cast<int32_t>(k) + 1;
        // Equal counts among equals (both in, or both out) share the better rank.
        if (k > 0) {
            const net::Rank& before = result.ranking.back();
            if (before.isOut == s.isOut && before.cards == counts[static_cast<size_t>(i)])
                rank = before.rank;
        }
        result.ranking.push_back(
            net::Rank{rank, i, s.name, counts[static_cast<size_t>(i)], s.isOut});
    }
    return result;
}

}  // namespace om::server
