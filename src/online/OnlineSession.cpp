/*
 * Runs one player's side of an online game as a state machine that moves when Update polls the
 * connection or the player asks for something. Messages from the server change the room, game and
 * result held here, and what the screens should know is queued as events until TakeEvents hands
 * them over. On each connection Hello goes first, and a room request or a rejoin only after the
 * welcome. A request is kept until a room state answers it or it is refused, so it can be made
 * early and sent again after a redirect. Times are in seconds on the caller's clock.
 */
#include "online/OnlineSession.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "core/PrefKeys.h"
#include "net/MessageCodec.h"
#include "net/PlayerName.h"
#include "net/Protocol.h"
#include "net/RoomCode.h"
#include "platform/net/ServerUrl.h"
#include "platform/store/PrefStore.h"
#include "platform/text/Tr.h"

namespace om {

namespace {

// Joins several lambdas into one callable, so that std::visit in Handle picks the one whose
// parameter fits the message type.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
// Lets Overloaded{...} work out its template arguments from the lambdas, whose types cannot be
// written down.
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// What the player reads when the server refuses something they asked.
std::string RefusalText(net::ErrorCode code) {
    using net::ErrorCode;
    // A code without a text of its own is shown by its name, so the player still reads something.
    switch (code) {
        case ErrorCode::BadCode:
            return Tr("That is not a room code: five letters");
        case ErrorCode::NoRoom:
            return Tr("No room has that code");
        case ErrorCode::RoomFull:
            return Tr("That room is full");
        case ErrorCode::Started:
            return Tr("That room's game has already begun");
        case ErrorCode::TooManyJoins:
            return Tr("Too many tries: wait a minute");
        case ErrorCode::NotHost:
            return Tr("Only the room's maker can start");
        case ErrorCode::TooFewPlayers:
            return Tr("At least two players are needed");
        case ErrorCode::Busy:
            return Tr("The game server is busy: try again later");
        case ErrorCode::Version:
            return Tr("The game server speaks another version: update the game");
        case ErrorCode::Gone:
        case ErrorCode::NotSeated:
            return Tr("You were away too long: the game went on without you");
        default:
            return TrFormat("The game server refused it ({0})",
                            {std::string(net::ErrorCodeName(code))});
    }
}

}  // namespace

// The name is the first of these that is not empty after cleaning: the stored one, the default
// one, "Player". It must be settled before the connection opens, since Hello carries it.
OnlineSession::OnlineSession(Options o, double now) : options(std::move(o)) {
    if (options.prefs) {
        id = options.prefs->GetString(keys::kOnlineId);
        secret = options.prefs->GetString(keys::kOnlineSecret);
        name = net::PlayerName::Clean(options.prefs->GetString(keys::kOnlineName));
    }
    if (name.empty())
        name = net::PlayerName::Clean(options.defaultName);
    if (name.empty())
        name = "Player";
    url = options.serverUrl;
    Open(url, now);
}

OnlineSession::~OnlineSession() {
    if (connection)
        connection->Close();
}

void OnlineSession::Open(const std::string& address, double now) {
    bOpen = false;
    bWelcomed = false;
    lastHeard = now;
    // The new connection is made before the assignment destroys the old one, so the two cannot
    // share an address. Update relies on that when it compares pointers to notice a replaced
    // connection.
    connection = options.connect ? options.connect(address) : nullptr;
    if (!connection)
        End(Tr("This game cannot reach a network here"));
}

// Without a connection the message is dropped, not queued; what must survive a reconnect is kept
// in request or room instead.
void OnlineSession::Send(const net::ClientMessage& message) {
    if (connection)
        connection->Send(net::MessageCodec::Encode(message));
}

void OnlineSession::Emit(OnlineEvent::Kind kind, int32_t seat, bool bMine, std::string text) {
    events.push_back({kind, seat, bMine, std::move(text)});
}

// Setting the phase it already has queues nothing, so a Phase event means a real change.
void OnlineSession::SetPhase(Phase next) {
    if (phase == next)
        return;
    phase = next;
    Emit(OnlineEvent::Kind::Phase);
}

// The first reason wins: once Ended, later calls change nothing. Resetting the connection also
// makes Update's polling loop stop, as the pointer no longer matches the one it polls.
void OnlineSession::End(const std::string& why) {
    if (phase == Phase::Ended)
        return;
    endReason = why;
    if (connection) {
        connection->Close();
        connection.reset();
    }
    bOpen = false;
    SetPhase(Phase::Ended);
}

// Leaves the queue empty, so an event is handed out once.
std::vector<OnlineEvent> OnlineSession::TakeEvents() {
    return std::exchange(events, {});
}

// Replaces an earlier unsent request. It goes out at once only when welcomed and in no room;
// before the welcome it waits for Welcomed to send it. The redirect count starts over because it
// belongs to one request.
void OnlineSession::Create(net::RoomLevel level) {
    request = net::CreateRoom{level};
    redirects = 0;
    if (bWelcomed && phase == Phase::Outside)
        SendRequest();
}

// A text that cannot be a code is refused here with the same event a server refusal gives, and
// leaves an earlier request as it was.
bool OnlineSession::Join(const std::string& typed) {
    std::optional<std::string> code = net::RoomCode::Normalise(typed);
    if (!code) {
        Emit(OnlineEvent::Kind::Refused, -1, true, RefusalText(net::ErrorCode::BadCode));
        return false;
    }
    request = net::JoinRoom{*code};
    redirects = 0;
    if (bWelcomed && phase == Phase::Outside)
        SendRequest();
    return true;
}

// The request stays set after sending, because a redirect has to send it again on the next
// connection. RoomChanged clears it once the player is in a room.
void OnlineSession::SendRequest() {
    if (!request)
        return;
    SetPhase(Phase::Entering);
    Send(*request);
}

void OnlineSession::Start() {
    if (phase == Phase::Lobby && IsHost())
        Send(net::StartGame{});
}

// True means the touch was sent, not that it counted: the card changes only when the server's Take
// arrives. The touch names the centre card it was made against.
bool OnlineSession::Touch(int32_t icon, double clientMs, double now) {
    if (phase != Phase::Playing || !bWelcomed || game.centreCard.empty() || LockedAt(now) ||
        WaitingAt(now))
        return false;
    Send(net::TouchIcon{game.centre, icon, clientMs});
    return true;
}

// The new name is kept and stored even while offline; a session that is not welcomed sends nothing
// here, and its next Hello carries the name.
void OnlineSession::Rename(const std::string& typed) {
    std::string cleaned = net::PlayerName::Clean(typed);
    if (cleaned.empty() || cleaned == name)
        return;
    name = cleaned;
    Store(keys::kOnlineName, name);
    if (bWelcomed)
        Send(net::SetName{name});
}

// The server is told first, since End closes the connection. It does not wait for an answer.
void OnlineSession::Leave() {
    if (connection && bWelcomed && bInRoom)
        Send(net::LeaveRoom{});
    End("");
}

void OnlineSession::Store(const std::string& key, const std::string& value) {
    if (options.prefs)
        options.prefs->SetString(key, value);
}

bool OnlineSession::IsHost() const {
    const net::Seat* me = SeatOf(room.you);
    return me && me->isHost;
}

// The pointer looks into room.players, so it must not be kept past the next room state, which
// replaces the list.
const net::Seat* OnlineSession::SeatOf(int32_t seat) const {
    for (const net::Seat& s : room.players) {
        if (s.seat == seat)
            return &s;
    }
    return nullptr;
}

// counts is indexed by seat. With counts {5, 3}, seat 1 gives 3, while seat 2 falls back to its
// entry in the room list, or 0 when it has none.
int32_t OnlineSession::CardsOf(int32_t seat) const {
    if (seat >= 0 && static_cast<size_t>(seat) < game.counts.size())
        return game.counts[static_cast<size_t>(seat)];
    const net::Seat* s = SeatOf(seat);
    return s ? s->cards : 0;
}

std::string OnlineSession::Status(double now) const {
    switch (phase) {
        case Phase::Connecting:
            return Tr("Connecting to the game server...");
        case Phase::Entering:
            // LeaveRoom only fills in for a missing request, so that the type test has a message
            // to look at.
            return std::holds_alternative<net::CreateRoom>(request.value_or(net::LeaveRoom{}))
                       ? Tr("Making the room...")
                       : Tr("Joining the room...");
        case Phase::Reconnecting: {
            // Rounded up, so the last second still reads 1: 28.4 s after the loss, 1.6 s remain
            // and 2 is shown. The max keeps a late frame from showing a negative number.
            const int left =
                static_cast<int>(std::ceil(std::max(0.0, kRejoinSeconds - (now - lostAt))));
            return TrFormat("Connection lost. Trying again... ({0} s)", {std::to_string(left)});
        }
        case Phase::Ended:
            return endReason;
        default:
            return {};
    }
}

// The order matters. Arrived messages are read first, as they renew lastHeard, so a long frame
// does not make a live connection look silent. Retrying comes last, so a connection lost in this
// call can be tried again in the same call.
void OnlineSession::Update(double now) {
    if (connection) {
        // A message can end this connection or replace it (a redirect): what the old one
        // still brought is dropped with it.
        Connection* polled = connection.get();
        for (Connection::Event& e : polled->Poll()) {
            if (connection.get() != polled)
                break;
            switch (e.kind) {
                case Connection::Event::Kind::Opened:
                    bOpen = true;
                    lastHeard = now;
                    nextPing = now + kPingSeconds;
                    // Goes first on each new connection, reconnects and redirects included, and
                    // introduces the player before anything else is asked.
                    Send(net::Hello{id, secret, name});
                    break;
                case Connection::Event::Kind::Message:
                    Received(e.data, now);
                    break;
                case Connection::Event::Kind::Closed:
                    ConnectionClosed(e.data, now);
                    break;
            }
        }
    }
    if (connection && bOpen) {
        // Any message renews lastHeard, not just a Pong. With the last one at 10 s, the connection
        // is given up in the first update after 17 s. ConnectionClosed is called directly, without
        // waiting for a Closed event.
        if (now - lastHeard > kSilentSeconds) {
            connection->Close();
            ConnectionClosed("the game server stopped answering", now);
        } else if (now >= nextPing) {
            Send(net::Ping{++pings, now * 1000});
            nextPing = now + kPingSeconds;
        }
    }
    if (phase == Phase::Reconnecting) {
        // The server gives the seat up after as long: so does the player.
        if (now - lostAt >= kRejoinSeconds) {
            End(TrFormat("The connection to the game server was lost ({0})", {lostWhy}));
        } else if (!connection && now >= nextRetry) {
            // The max keeps due times from piling up in the past. Lost at 100, the first try opens
            // at 100 and the next is due at 102; if the first fails only at 107, the second opens
            // then and nextRetry becomes 107, not 104.
            nextRetry = std::max(nextRetry + kRetrySeconds, now);
            Open(url, now);
        }
    }
}

// What a loss means depends on the phase: in a lobby or game it starts reconnecting, before a room
// it ends the session, and after the ranking it changes nothing. bWelcomed is copied before it is
// cleared, because the final text differs between a lost connection and a server never reached.
void OnlineSession::ConnectionClosed(const std::string& why, double now) {
    connection.reset();
    const bool bHadWelcome = bWelcomed;
    bOpen = false;
    bWelcomed = false;
    switch (phase) {
        case Phase::Ended:
        case Phase::Over:
            // The ranking is in: nothing left to play for.
            return;
        case Phase::Lobby:
        case Phase::Playing:
            lostAt = now;
            lostWhy = why;
            nextRetry = now;
            SetPhase(Phase::Reconnecting);
            return;
        case Phase::Reconnecting:
            // A failed try renews only the reason. lostAt stays at the first loss, so failed tries
            // do not stretch the 30 seconds.
            lostWhy = why;
            return;
        case Phase::Connecting:
        case Phase::Outside:
        case Phase::Entering:
            End(bHadWelcome ? TrFormat("The connection to the game server was lost ({0})", {why})
                            : TrFormat("Cannot reach the game server at {0} ({1})", {url, why}));
            return;
    }
}

// Even an unreadable message proves the server is alive, so lastHeard is set before decoding.
void OnlineSession::Received(const std::string& text, double now) {
    lastHeard = now;
    net::Decoded<net::ServerMessage> decoded = net::MessageCodec::DecodeServer(text);
    // What cannot be read changes nothing; the next message may.
    if (decoded.IsValid()) {
        Handle(*decoded.message, now);
    } else {
        Emit(OnlineEvent::Kind::Note, -1, false,
             "a message from the server could not be read (" + decoded.detail + ")");
    }
}

// Takes over the id, secret and name the server settled on, writing to the store only what
// changed. An empty secret or name in the welcome leaves the present one in place.
void OnlineSession::Welcomed(const net::Welcome& welcome) {
    bWelcomed = true;
    if (welcome.id != id) {
        id = welcome.id;
        Store(keys::kOnlineId, id);
    }
    if (!welcome.secret.empty() && welcome.secret != secret) {
        secret = welcome.secret;
        Store(keys::kOnlineSecret, secret);
    }
    if (!welcome.name.empty() && welcome.name != name) {
        name = welcome.name;
        Store(keys::kOnlineName, name);
    }
    // A lost seat comes before anything else. The phase stays Reconnecting until the server
    // answers the rejoin, so the time limit keeps running meanwhile.
    if (phase == Phase::Reconnecting) {
        Send(net::RejoinRoom{room.code});
    } else if (request && phase != Phase::Lobby && phase != Phase::Playing) {
        SendRequest();
    } else {
        SetPhase(Phase::Outside);
    }
}

// The state replaces the whole room, this player's seat number included. The request is now
// fulfilled and is cleared, or a later welcome could send it again.
void OnlineSession::RoomChanged(const net::RoomState& state) {
    room = state;
    bInRoom = true;
    request.reset();
    redirects = 0;
    switch (state.phase) {
        case net::RoomPhase::Lobby:
            SetPhase(Phase::Lobby);
            break;
        case net::RoomPhase::Playing:
            SetPhase(Phase::Playing);
            break;
        case net::RoomPhase::Over:
            SetPhase(Phase::Over);
            break;
    }
    Emit(OnlineEvent::Kind::Room);
}

// The refused request's name decides how serious it is: a failed hello or create ends the session,
// a failed join leads back outside, and a refused start, name or touch leaves the phase alone.
void OnlineSession::Refused(const net::Error& error) {
    using net::ErrorCode;
    const std::string& asked = error.request;
    if (asked == "hello") {
        // bHelloAgain is not set back, so a second Auth refusal ends the session instead of
        // repeating hello without end.
        if (error.code == ErrorCode::Auth && !bHelloAgain) {
            // This server no longer knows the stored id: it issues a new one.
            bHelloAgain = true;
            id.clear();
            secret.clear();
            Store(keys::kOnlineId, "");
            Store(keys::kOnlineSecret, "");
            Send(net::Hello{{}, {}, name});
            return;
        }
        End(RefusalText(error.code));
    } else if (asked == "join") {
        // Cleared so that the refused code is not sent again; the player can type another one.
        request.reset();
        SetPhase(Phase::Outside);
        Emit(OnlineEvent::Kind::Refused, -1, true, RefusalText(error.code));
    } else if (asked == "create") {
        End(RefusalText(error.code));
    } else if (asked == "rejoin") {
        // room.phase is the room's phase as last heard before the loss. The join has to be set as
        // the request again, since RoomChanged cleared the first one, and a redirect may need it.
        if ((error.code == ErrorCode::NotSeated || error.code == ErrorCode::Gone) &&
            room.phase == net::RoomPhase::Lobby) {
            // A seat in a room that has not begun is simply taken again.
            request = net::JoinRoom{room.code};
            SendRequest();
            return;
        }
        End(error.code == ErrorCode::NoRoom ? Tr("The room is gone") : RefusalText(error.code));
    } else if (asked == "start" || asked == "name") {
        Emit(OnlineEvent::Kind::Refused, -1, true, RefusalText(error.code));
    } else {
        // A touch that came too late, too early or while locked simply did not count.
        Emit(OnlineEvent::Kind::Note, -1, true,
             "the server refused " + (asked.empty() ? std::string("a message") : asked) + ": " +
                 std::string(net::ErrorCodeName(error.code)) +
                 (error.detail.empty() ? "" : " (" + error.detail + ")"));
    }
}

// Runs only for the connection Update is polling, so connection is not null on entry. The handlers
// that close or replace it make the polling loop drop the remaining events. A lambda naming its
// message type is preferred to the generic one at the end, which ignores the rest.
void OnlineSession::Handle(const net::ServerMessage& message, double now) {
    std::visit(
        Overloaded{
            [&](const net::Welcome& m) { Welcomed(m); },
            [&](const net::Named& m) {
                if (!m.name.empty() && m.name != name) {
                    name = m.name;
                    Store(keys::kOnlineName, name);
                }
            },
            [&](const net::RoomState& m) { RoomChanged(m); },
            [&](const net::Deal& m) {
                // A deal starts clean: an old lock or wait must not block touches on the new
                // cards.
                game = m;
                lockUntil = 0;
                waitUntil = 0;
                // Kept in step with the session's phase because Refused reads it to tell a lobby
                // seat, which may be joined anew, from one in a running game.
                room.phase = net::RoomPhase::Playing;
                SetPhase(Phase::Playing);
                Emit(OnlineEvent::Kind::Deal);
            },
            [&](const net::Take& m) {
                const bool bMine = m.seat == room.you;
                game.centre = m.centre;
                game.centreCard = m.centreCard;
                game.left = m.left;
                game.counts = m.counts;
                // Only this player's own take changes their top card, and only when the message
                // brings one.
                if (bMine && !m.card.empty())
                    game.card = m.card;
                // The wait applies whoever took the card. With waitMs 1500 at 20 s, touches are
                // held back until 21.5 s.
                waitUntil = now + m.waitMs / 1000.0;
                Emit(OnlineEvent::Kind::Take, m.seat, bMine);
            },
            [&](const net::Lock& m) {
                const bool bMine = m.seat == room.you;
                // Only this player's lock is timed here; for another seat the event alone goes
                // out.
                if (bMine)
                    lockUntil = now + m.ms / 1000.0;
                Emit(OnlineEvent::Kind::Lock, m.seat, bMine);
            },
            [&](const net::PlayerDropped& m) {
                for (net::Seat& s : room.players) {
                    if (s.seat == m.seat)
                        s.isOnline = false;
                }
                Emit(OnlineEvent::Kind::Dropped, m.seat, m.seat == room.you);
            },
            [&](const net::PlayerBack& m) {
                for (net::Seat& s : room.players) {
                    if (s.seat == m.seat)
                        s.isOnline = true;
                }
                Emit(OnlineEvent::Kind::Back, m.seat, m.seat == room.you);
            },
            [&](const net::PlayerOut& m) {
                for (net::Seat& s : room.players) {
                    if (s.seat == m.seat) {
                        s.isOut = true;
                        s.isOnline = false;
                    }
                }
                Emit(OnlineEvent::Kind::Out, m.seat, m.seat == room.you);
            },
            [&](const net::Result& m) {
                result = m;
                room.phase = net::RoomPhase::Over;
                SetPhase(Phase::Over);
                Emit(OnlineEvent::Kind::Result);
            },
            [&](const net::Left&) { End(""); },
            [&](const net::RoomClosed& m) {
                // Once the ranking is in, the session stays Over and only drops its connection, so
                // the result screen is not replaced by an ended session.
                if (phase == Phase::Over) {
                    connection->Close();
                    connection.reset();
                    return;
                }
                End(m.reason == "idle" ? Tr("The room was closed: nobody played in it for a while")
                                       : Tr("The room was closed"));
            },
            [&](const net::Error& m) { Refused(m); },
            [&](const net::Redirect& m) {
                ServerUrl target;
                // Counted before the test: redirects 1 to 3 are followed and the fourth ends the
                // session, which stops servers that point at each other from looping it.
                if (++redirects > kMostRedirects || !ServerUrl::Parse(m.url, target, nullptr)) {
                    End(Tr("The game server sent the game on to an address it cannot use"));
                    return;
                }
                // A join continues with the code the redirect gives; a create is sent again
                // unchanged. Welcomed sends it once the new server has answered hello.
                if (std::holds_alternative<net::JoinRoom>(request.value_or(net::LeaveRoom{})))
                    request = net::JoinRoom{m.code};
                connection->Close();
                // Kept in url as well, so later reconnects go to this server and not the first
                // one.
                url = m.url;
                Open(url, now);
            },
            [&](const net::Shutdown&) {
                if (phase == Phase::Over) {
                    connection->Close();
                    connection.reset();
                    return;
                }
                End(Tr("The game server is stopping"));
            },
            [&](const net::Pong&) {},
            // The world boards' answers come on their own connection, never on a game's.
            [&](const auto&) {},
        },
        message);
}

}  // namespace om
