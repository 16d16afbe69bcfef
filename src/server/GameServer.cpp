/*
 * Runs the game side of the server: connections report through Opened, Received and Closed, and an
 * accepted message goes to the handler stored under its variant index. Handlers answer on the
 * session or act on a room, while the identity and directory stores answer later through callbacks
 * that reach the session by a weak pointer. A repeating tick and a timer per room move the games
 * on without messages. The maps and flags have no locks, so callers and callbacks must all run on
 * one thread.
 */
#include "server/GameServer.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "net/MessageCodec.h"
#include "net/PlayerName.h"
#include "net/Protocol.h"
#include "net/RoomCode.h"
#include "server/SecureRandom.h"
#include "server/Session.h"

namespace om::server {

namespace websocket = boost::beast::websocket;

namespace {

constexpr auto kTickEvery = std::chrono::milliseconds(100);
constexpr int64_t kExpireEveryUs = 60LL * 1000 * 1000;
constexpr int64_t kRefreshEveryUs = int64_t{30} * 1000 * 1000;
// A connection that keeps on past its rate gets this many answers, then is cut off.
constexpr int kRefusalsAnswered = 20;
constexpr int kRefusalsBeforeCut = 200;
constexpr const char* kDefaultName = "Player";

// What a world boards' connection may send besides its hello.
bool IsBoardsRequest(const net::ClientMessage& m) {
    return std::holds_alternative<net::Hello>(m) || std::holds_alternative<net::Ping>(m) ||
           std::holds_alternative<net::RequestTicket>(m) ||
           std::holds_alternative<net::RequestDaily>(m) ||
           std::holds_alternative<net::RequestBoard>(m) ||
           std::holds_alternative<net::SubmitScore>(m);
}

std::string CleanName(const std::string& raw) {
    std::string name = net::PlayerName::Clean(raw);
    return name.empty() ? kDefaultName : name;
}

}  // namespace

// nodeUrl is worked out from the member options, as serverOptions has been moved from by then, so
// options must stay declared before nodeUrl.
GameServer::GameServer(boost::asio::io_context& context, ServerOptions serverOptions,
                       Clock& serverClock, ServerStorage serverStorage)
    : io(context),
      options(std::move(serverOptions)),
      clock(serverClock),
      storage(std::move(serverStorage)),
      nodeUrl(options.NodeUrl()),
      tickTimer(context),
      stopTimer(context) {
    if (!options.siteDir.empty())
        site = StaticSite::Open(options.siteDir);
    RegisterBuiltIns();
    Tick();
}

GameServer::~GameServer() = default;

void GameServer::RegisterBuiltIns() {
    On<net::Hello>([this](Session& s, const net::Hello& m, int64_t) { OnHello(s, m); });
    On<net::SetName>([this](Session& s, const net::SetName& m, int64_t at) { OnName(s, m, at); });
    On<net::CreateRoom>([this](Session& s, const net::CreateRoom& m, int64_t) { OnCreate(s, m); });
    On<net::JoinRoom>(
        [this](Session& s, const net::JoinRoom& m, int64_t at) { OnJoin(s, m.code, false, at); });
    On<net::RejoinRoom>(
        [this](Session& s, const net::RejoinRoom& m, int64_t at) { OnJoin(s, m.code, true, at); });
    On<net::LeaveRoom>([this](Session& s, const net::LeaveRoom&, int64_t at) { OnLeave(s, at); });
    On<net::StartGame>([this](Session& s, const net::StartGame&, int64_t at) { OnStart(s, at); });
    On<net::TouchIcon>(
        [this](Session& s, const net::TouchIcon& m, int64_t at) { OnTouch(s, m, at); });
    On<net::Ping>([](Session& s, const net::Ping& m, int64_t) {
        s.Deliver(net::Pong{m.n, m.clientTime});
    });
}

bool GameServer::AcceptsConnections() const {
    return !isStopping && static_cast<int>(sessions.size()) < options.maxConnections;
}

// A connection accepted just before shutdown can open after Shutdown has gone through sessions, so
// it is told and closed here. The map holds a weak pointer: being listed keeps no session alive.
void GameServer::Opened(const std::shared_ptr<Session>& session) {
    sessions[session->Number()] = session;
    if (isStopping) {
        session->Deliver(net::Shutdown{"stopping"});
        session->CloseAfterSending(websocket::close_code::going_away);
    }
}

void GameServer::Closed(Session& session) {
    sessions.erase(session.Number());
    if (!session.playerId.empty()) {
        // A newer connection of the same player may have taken over the entry, so it is erased
        // only if it still points at this session.
        auto online = players.find(session.playerId);
        if (online != players.end() && online->second.lock().get() == &session)
            players.erase(online);
        auto slot = rooms.find(session.roomCode);
        if (slot != rooms.end())
            slot->second.room->Drop(session.playerId, &session, clock.NowUs());
    }
    if (isStopping && sessions.empty())
        FinishShutdown();
}

void GameServer::Refuse(Session& s, net::ErrorCode code, std::string_view request,
                        const std::string& detail) {
    s.Deliver(net::Error{code, std::string(request), detail});
}

// A message passes the rate limit, the frame type, decoding, the boards' restriction, the hello
// rule and the id check in that order, and the first that fails ends it. A handler in the table
// can therefore count on a Ready session, except the one for hello.
void GameServer::Received(Session& s, std::string_view text, bool isText, int64_t arrivalUs) {
    if (isStopping)
        return;
    if (!s.rate.Allow(arrivalUs)) {
        // Refusals 1 to 20 in a row are answered, 21 to 200 are dropped in silence, and the 201st
        // aborts the connection. One message within the rate sets the count back to 0.
        ++s.refusedInARow;
        if (s.refusedInARow > kRefusalsBeforeCut)
            return s.Abort();
        if (s.refusedInARow <= kRefusalsAnswered)
            Refuse(s, net::ErrorCode::RateLimited, "");
        return;
    }
    s.refusedInARow = 0;
    if (!isText) {
        // A world boards' connection sends its scores with their replays as binary messages.
        if (s.isBoards && s.state == Session::State::Ready && binaryHandler)
            return binaryHandler(s, text, arrivalUs);
        return Refuse(s, net::ErrorCode::Malformed, "", "binary");
    }
    const net::Decoded<net::ClientMessage> decoded = net::MessageCodec::DecodeClient(text);
    if (!decoded.IsValid())
        return Refuse(s, decoded.error, decoded.type, decoded.detail);
    // A world boards' connection asks of the boards only: the player's rooms are on their game
    // connection, which it leaves alone.
    if (s.isBoards && !IsBoardsRequest(*decoded.message))
        return Refuse(s, net::ErrorCode::UnknownType, decoded.type, "not on the boards' path");
    const bool isHello = std::holds_alternative<net::Hello>(*decoded.message);
    if (!isHello && s.state != Session::State::Ready)
        return Refuse(s, net::ErrorCode::HelloFirst, decoded.type);
    if (!decoded.claimedId.empty() && decoded.claimedId != s.playerId)
        return Refuse(s, net::ErrorCode::SpoofedId, decoded.type);
    // On stores under the same variant index, so this lookup needs no type switch. An entry is
    // empty until a handler has been set for that type.
    const auto& handler = handlers[decoded.message->index()];
    if (!handler)
        return Refuse(s, net::ErrorCode::UnknownType, decoded.type);
    handler(s, *decoded.message, arrivalUs);
}

// The state leaves Fresh before the store is asked, so a second hello sent while the answer is
// pending is refused. The answer leads to Ready through Welcome, or back to Fresh on a mismatch,
// after which the client may try again on the same connection.
void GameServer::OnHello(Session& s, const net::Hello& m) {
    if (s.state != Session::State::Fresh)
        return Refuse(s, net::ErrorCode::HelloFirst, "hello", "second hello");
    s.state = Session::State::Checking;
    s.name = CleanName(m.name);
    // The store may answer after the connection is gone; a weak pointer lets the callbacks notice
    // that without keeping the session alive.
    std::weak_ptr<Session> weak = s.weak_from_this();
    auto issue = [this, weak] {
        storage.identities->Issue([this, weak](const std::string& id, const std::string& secret) {
            if (auto p = weak.lock())
                Welcome(*p, id, secret);
        });
    };
    if (m.id.empty())
        return issue();
    storage.identities->Check(m.id, m.secret,
                              [this, weak, issue, id = m.id](IdentityStore::Verdict verdict) {
                                  auto p = weak.lock();
                                  if (!p)
                                      return;
                                  switch (verdict) {
                                      case IdentityStore::Verdict::Known:
                                          return Welcome(*p, id, "");
                                      case IdentityStore::Verdict::Unknown:
                                          // Issued by a server that forgot it (a restart without
                                          // Redis): a new one.
                                          return issue();
                                      case IdentityStore::Verdict::Mismatch:
                                          p->state = Session::State::Fresh;
                                          return Refuse(*p, net::ErrorCode::Auth, "hello");
                                  }
                              });
}

void GameServer::Welcome(Session& s, const std::string& id, const std::string& secret) {
    if (isStopping)
        return;
    // The same player on a newer connection: the older one goes, and the room keeps the
    // newer one once the player rejoins. The world boards' connection stands beside it.
    if (s.isBoards) {
        s.playerId = id;
        s.state = Session::State::Ready;
        s.AllowScores();
        s.Deliver(net::Welcome{id, secret, s.name});
        return;
    }
    if (auto older = players.find(id); older != players.end()) {
        if (auto o = older->second.lock(); o && o.get() != &s)
            o->CloseAfterSending(websocket::close_code::policy_error);
    }
    players[id] = s.weak_from_this();
    s.playerId = id;
    s.state = Session::State::Ready;
    s.Deliver(net::Welcome{id, secret, s.name});
}

void GameServer::OnName(Session& s, const net::SetName& m, int64_t now) {
    s.name = CleanName(m.name);
    s.Deliver(net::Named{s.name});
    if (Room* room = RoomOf(s))
        room->Rename(s.playerId, s.name, now);
}

// Also tidies the session: CloseRoom leaves roomCode as it was, so a code whose room is gone or no
// longer holds the player is cleared here. Handlers should ask this rather than trust roomCode.
Room* GameServer::RoomOf(Session& s) {
    if (s.roomCode.empty())
        return nullptr;
    auto slot = rooms.find(s.roomCode);
    if (slot == rooms.end() || !slot->second.room->IsIn(s.playerId)) {
        s.roomCode.clear();
        return nullptr;
    }
    return slot->second.room.get();
}

// isCreating covers the gap before the directory answers, when RoomOf still finds nothing; without
// it one player could have several rooms on the way. Codes awaiting an answer count towards
// kMaxRooms too: 99,999 rooms and one pending code already give Busy.
void GameServer::OnCreate(Session& s, const net::CreateRoom& m) {
    if (RoomOf(s) || s.isCreating)
        return Refuse(s, net::ErrorCode::InRoom, "create");
    if (rooms.size() + pendingCodes.size() >= kMaxRooms)
        return Refuse(s, net::ErrorCode::Busy, "create");
    s.isCreating = true;
    TryCreate(s.weak_from_this(), m.level, 5);
}

// Draws a code unused on this node, then claims it in the directory, which may still turn it down.
// Each failed claim draws afresh with one attempt fewer, so starting from 5 means at most five
// claims before Busy. The code sits in pendingCodes until the answer, so no other create here can
// draw it meanwhile.
void GameServer::TryCreate(std::weak_ptr<Session> session, net::RoomLevel level, int attemptsLeft) {
    std::string code;
    do {
        code = SecureRandom::Text(net::kRoomCodeAlphabet, net::kRoomCodeLength);
    } while (rooms.count(code) || pendingCodes.count(code));
    pendingCodes.insert(code);
    storage.directory->Claim(code, [this, session, level, attemptsLeft, code](bool isClaimed) {
        pendingCodes.erase(code);
        auto s = session.lock();
        if (!isClaimed) {
            if (s && attemptsLeft > 1)
                return TryCreate(session, level, attemptsLeft - 1);
            if (s) {
                s->isCreating = false;
                Refuse(*s, net::ErrorCode::Busy, "create");
            }
            return;
        }
        // While the claim was pending the connection may have gone, the player may have joined a
        // room, or the server may have begun to stop. The claim has succeeded by now, so the code
        // is given back rather than left claimed with no room behind it.
        if (!s || isStopping || s->state != Session::State::Ready || RoomOf(*s)) {
            if (s)
                s->isCreating = false;
            storage.directory->Release(code);
            return;
        }
        s->isCreating = false;
        const int64_t now = clock.NowUs();
        RoomSlot slot;
        slot.room = std::make_unique<Room>(code, level, SecureRandom::Next64(), now);
        slot.judgeTimer = std::make_unique<boost::asio::steady_timer>(io);
        Room& room = *slot.room;
        rooms.emplace(code, std::move(slot));
        s->roomCode = code;
        room.Join(s->playerId, s->name, s, now);
    });
}

void GameServer::OnJoin(Session& s, const std::string& typedCode, bool isRejoin, int64_t now) {
    const char* request = isRejoin ? "rejoin" : "join";
    // An attempt counts before the code is looked at, so mistyped codes use up the allowance too.
    // The session's own limit is asked first, and when it refuses, the address is not charged.
    if (!s.joins.Allow(now) || !joinsByAddress.Allow(s.address, now))
        return Refuse(s, net::ErrorCode::TooManyJoins, request);
    const std::optional<std::string> code = net::RoomCode::Normalise(typedCode);
    if (!code)
        return Refuse(s, net::ErrorCode::BadCode, request);
    if (Room* current = RoomOf(s); current && current->Code() != *code)
        return Refuse(s, net::ErrorCode::InRoom, request);
    // Rooms on this node are tried first, and the directory is asked only when none has the code.
    // roomCode is set only once the room has accepted, so a refused join leaves it as it was.
    if (auto slot = rooms.find(*code); slot != rooms.end()) {
        Room& room = *slot->second.room;
        const std::shared_ptr<Session> self = s.shared_from_this();
        const Room::Refusal refusal = isRejoin ? room.Rejoin(s.playerId, self, now)
                                               : room.Join(s.playerId, s.name, self, now);
        if (refusal)
            return Refuse(s, *refusal, request);
        s.roomCode = *code;
        return;
    }
    storage.directory->Find(*code, [this, weak = s.weak_from_this(), code = *code,
                                    request](std::optional<std::string> url) {
        auto p = weak.lock();
        if (!p)
            return;
        if (url)
            return p->Deliver(net::Redirect{*url, code});
        Refuse(*p, net::ErrorCode::NoRoom, request);
    });
}

void GameServer::OnLeave(Session& s, int64_t now) {
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, net::ErrorCode::NotInRoom, "leave");
    room->Leave(s.playerId, now);
    s.roomCode.clear();
}

void GameServer::OnStart(Session& s, int64_t now) {
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, net::ErrorCode::NotInRoom, "start");
    if (const Room::Refusal refusal = room->Start(s.playerId, now))
        Refuse(s, *refusal, "start");
}

void GameServer::OnTouch(Session& s, const net::TouchIcon& m, int64_t arrival) {
    Room* room = RoomOf(s);
    if (!room)
        return Refuse(s, net::ErrorCode::NotPlaying, "touch");
    if (const Room::Refusal refusal = room->Touch(s.playerId, m, arrival))
        return Refuse(s, *refusal, "touch");
    Judge(room->Code());
}

// Judges what is due, then arms the room's timer for the next judgement. A wait that ends no later
// than needed is kept, since it judges and arms again when it fires: armed for 500, a next of 800
// changes nothing, but a next of 300 replaces the wait. The replaced wait ends with an error and
// does nothing.
void GameServer::Judge(const std::string& code) {
    auto it = rooms.find(code);
    if (it == rooms.end())
        return;
    RoomSlot& slot = it->second;
    const int64_t now = clock.NowUs();
    slot.room->Judge(now);
    const std::optional<int64_t> next = slot.room->NextJudgementUs();
    if (!next || (slot.isArmed && slot.armedUs <= *next))
        return;
    slot.isArmed = true;
    slot.armedUs = *next;
    slot.judgeTimer->expires_after(std::chrono::microseconds(std::max<int64_t>(0, *next - now)));
    slot.judgeTimer->async_wait([this, code](boost::system::error_code error) {
        if (error)
            return;
        auto room = rooms.find(code);
        if (room == rooms.end())
            return;
        room->second.isArmed = false;
        Judge(code);
    });
}

void GameServer::Tick() {
    const int64_t now = clock.NowUs();
    // Closed rooms are gathered first because CloseRoom erases from rooms, which would break the
    // loop over it.
    std::vector<std::string> closed;
    for (auto& [code, slot] : rooms) {
        slot.room->Judge(now);
        if (slot.room->Tick(now))
            closed.push_back(code);
    }
    for (const std::string& code : closed)
        CloseRoom(code);
    if (now - lastExpireUs >= kExpireEveryUs) {
        lastExpireUs = now;
        storage.identities->Expire(now);
    }
    if (now - lastRefreshUs >= kRefreshEveryUs) {
        lastRefreshUs = now;
        std::vector<std::string> codes;
        for (const auto& entry : rooms)
            codes.push_back(entry.first);
        storage.directory->Refresh(codes);
    }
    // Shutdown cancels the wait, but a handler already queued can still get here without an error;
    // this keeps it from arming another tick.
    if (isStopping)
        return;
    tickTimer.expires_after(kTickEvery);
    tickTimer.async_wait([this](boost::system::error_code error) {
        if (!error)
            Tick();
    });
}

// Pass a copy of the code, not the map's own key: it is still read for Release after the erase has
// destroyed the entry.
void GameServer::CloseRoom(const std::string& code) {
    auto it = rooms.find(code);
    if (it == rooms.end())
        return;
    // A judging wait still queued finds no room by its code and does nothing.
    rooms.erase(it);
    storage.directory->Release(code);
}

std::string GameServer::Health() const {
    nlohmann::json health = {
        {"status", isStopping ? "stopping" : "ok"},
        {"connections", sessions.size()},
        {"players", players.size()},
        {"rooms", rooms.size()},
    };
    return health.dump();
}

// A second call returns at once and its callback is never called. isStopping is set before
// anything closes, so that Closed can finish the shutdown when the last session goes. With no
// session open, stopped runs inside this call.
void GameServer::Shutdown(std::function<void()> stopped) {
    if (isStopping)
        return;
    isStopping = true;
    onStopped = std::move(stopped);
    tickTimer.cancel();
    std::vector<std::string> codes;
    for (auto& [code, slot] : rooms) {
        slot.judgeTimer->cancel();
        codes.push_back(code);
    }
    storage.directory->ReleaseNow(codes);
    for (auto& [number, weak] : sessions) {
        if (auto s = weak.lock()) {
            s->Deliver(net::Shutdown{"stopping"});
            s->CloseAfterSending(websocket::close_code::going_away);
        }
    }
    if (sessions.empty())
        return FinishShutdown();
    stopTimer.expires_after(std::chrono::seconds(2));
    stopTimer.async_wait([this](boost::system::error_code error) {
        if (!error)
            FinishShutdown();
    });
}

// Reached from Closed, from the stop timer or straight from Shutdown, perhaps more than once;
// taking the callback out first makes it run one time. A moved-from std::function has no specified
// state, hence the explicit nullptr.
void GameServer::FinishShutdown() {
    stopTimer.cancel();
    if (auto stopped = std::move(onStopped)) {
        onStopped = nullptr;
        stopped();
    }
}

}  // namespace om::server
