/*
 * Each frame drives a client of the score server through three states: Offline waits for nextTry,
 * Connecting has its hello queued, Welcomed may ask and send. Answers go through Handle into the
 * store, the outbox or the cached standings, so the calls a game makes return at once from what is
 * held. A game takes its seed from a stored ticket, inPlay remembers that ticket by seed, and
 * GameRecorded makes an upload that stays in store and outbox until Answered ends it. Losing the
 * connection clears what was asked and sent on it, not the outbox.
 */
#include "boards/WorldBoards.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <variant>

#include "boards/Base64.h"
#include "core/PrefKeys.h"
#include "net/BoardName.h"
#include "net/MessageCodec.h"
#include "net/ScoreUpload.h"
#include "platform/net/ServerUrl.h"
#include "platform/replay/Recording.h"
#include "platform/scene/Engine.h"
#include "platform/store/PrefStore.h"

namespace om {

namespace {

// The lasting boards, each of which keeps one ticket in hand.
const char* const kBoards[] = {"classic-normal", "classic-hard", "combo-normal", "combo-hard"};
// Days' tickets and marks older than this are forgotten when the store is read.
constexpr int kDaysKept = 7;
constexpr int64_t kDayMs = 24 * 3600 * 1000;

bool StartsWith(const std::string& s, const std::string& prefix) {
    // A string shorter than the prefix compares unequal here, so it needs no length check of its
    // own.
    return s.compare(0, prefix.size(), prefix) == 0;
}

WorldStanding Standing(const net::BoardStanding& b) {
    WorldStanding w;
    // Tells a standing the server gave from the default one that Board returns before an answer.
    w.isKnown = true;
    w.count = b.count;
    for (const net::BoardEntry& e : b.top)
        w.top.push_back(WorldEntry{e.rank, e.name, e.score});
    w.rank = b.rank;
    w.score = b.score;
    return w;
}

}  // namespace

WorldBoards::WorldBoards(Engine& e, Options o) : engine(e), options(std::move(o)) {
    engine.AddObserver(this);
    SetCurrent(this);
}

WorldBoards::~WorldBoards() {
    // Another port may have become the current one since; that one must stay in place.
    if (Current() == this)
        SetCurrent(nullptr);
    engine.RemoveObserver(this);
}

std::string WorldBoards::DayOf(int64_t ms) {
    return net::BoardName::DayOf(ms);
}

int64_t WorldBoards::Now() const {
    if (options.nowMs)
        return options.nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Null while the preferences are not open, so each caller has to cope with having no store.
PrefStore* WorldBoards::Store() const {
    return engine.PrefsOpen() ? &engine.Prefs() : nullptr;
}

void WorldBoards::LoadStore(PrefStore& store) {
    bLoaded = true;
    // Days are written year first with fixed widths, so comparing the strings compares the dates.
    // The day exactly kDaysKept back is still kept.
    const std::string oldest = DayOf(Now() - kDaysKept * kDayMs);
    std::vector<std::string> stale;
    for (const PrefStore::StoredValue& v : store.AllValues()) {
        if (StartsWith(v.key, keys::kWorldScorePrefix)) {
            // The store holds text, so an upload is kept there as base64 and in the outbox as raw
            // bytes. It must pass both decoders to be queued again.
            auto bytes = DecodeBase64(v.s);
            std::string why;
            auto upload = bytes ? net::ScoreUpload::Decode(*bytes, &why) : std::nullopt;
            if (upload) {
                outbox[v.key] = *bytes;
            } else {
                engine.Log("World boards: a waiting score could not be read; it is dropped");
                stale.push_back(v.key);
            }
        } else if (StartsWith(v.key, keys::kWorldDailyTicketPrefix) ||
                   StartsWith(v.key, keys::kWorldDailyPlayedPrefix)) {
            // "...daily-classic-2026-11-02": a day older than a week is over for good.
            const std::string day = v.key.size() >= 10 ? v.key.substr(v.key.size() - 10) : "";
            if (!net::BoardName::IsDay(day) || day < oldest)
                stale.push_back(v.key);
        }
    }
    // The keys are gathered first and removed here, so the store does not change while its values
    // are being walked.
    for (const std::string& key : stale)
        store.Remove(key);
    if (!outbox.empty())
        engine.Log("World boards: " + std::to_string(outbox.size()) + " score(s) wait to be sent");
}

void WorldBoards::OnFrame(double, const std::vector<InputEvent>&) {
    if (!bLoaded) {
        // What the boards keep is read once the store is open; a window opens it after its
        // first frame, which the boards do not hold up.
        PrefStore* store = Store();
        if (!store)
            return;
        LoadStore(*store);
    }
    if (options.serverUrl.empty())
        return;
    if (!connection) {
        // Without a connection nothing below can run; a try is made once the wait set by Lost or
        // Open is over.
        if (engine.UnscaledTime() >= nextTry)
            Open();
        return;
    }
    for (Connection::Event& event : connection->Poll()) {
        switch (event.kind) {
            case Connection::Event::Kind::Opened:
                break;
            case Connection::Event::Kind::Message:
                if (!event.bBinary)
                    Handle(event.data);
                break;
            case Connection::Event::Kind::Closed:
                // Lost destroys the connection, so the loop must be left at once.
                Lost(event.data);
                return;
        }
        // Handle drops the connection itself when the server does not accept the player; the
        // events still left belong to that old connection and are skipped.
        if (!connection)
            return;
    }
    // A new day brings a new challenge.
    if (state == State::Welcomed && (!daily || daily->day != DayOf(Now())) &&
        (dailyAsked < 0 || engine.UnscaledTime() - dailyAsked > kStandingSeconds)) {
        // Noted before the answer comes, so an unanswered request is repeated after
        // kStandingSeconds and not on every frame.
        dailyAsked = engine.UnscaledTime();
        Send(net::RequestDaily{});
    }
}

void WorldBoards::Open() {
    // The boards' own path on the game server's address.
    ServerUrl url;
    std::string why;
    if (!ServerUrl::Parse(options.serverUrl, url, &why)) {
        engine.Log("World boards: no server at " + options.serverUrl + " (" + why + ")");
        // An address that cannot be parsed will not get better by trying: with it cleared, OnFrame
        // stops before Open from now on.
        options.serverUrl.clear();
        return;
    }
    url.target = net::kBoardsPath;
    connection = engine.Connect(url.ToString());
    if (!connection) {
        // No connection object at all means the longest wait straight away, without the doubling
        // that Lost does.
        nextTry = engine.UnscaledTime() + kLastRetrySeconds;
        return;
    }
    state = State::Connecting;
    PrefStore* store = Store();
    net::Hello hello;
    hello.id = store ? store->GetString(keys::kOnlineId) : "";
    hello.secret = store ? store->GetString(keys::kOnlineSecret) : "";
    hello.name = options.playerName;
    // Queued until the connection opens.
    Send(hello);
}

void WorldBoards::Lost(const std::string& why) {
    // Logged when a working connection breaks or the first try fails, not on the later tries,
    // whose waits have already grown.
    if (state == State::Welcomed || retrySeconds == kFirstRetrySeconds)
        engine.Log("World boards: the server cannot be reached (" + why + "); trying again");
    connection.reset();
    state = State::Offline;
    // These sets describe one connection only. Clearing them lets the next one send every score
    // still in the outbox and ask again for tickets, standings and the day's challenge.
    sent.clear();
    ticketsAsked.clear();
    standingAsked.clear();
    dailyAsked = -1;
    // The wait is used first and doubled afterwards, so repeated failures wait 2, 4, 8, 16, 32 and
    // then 60 seconds. Welcomed sets it back to 2.
    nextTry = engine.UnscaledTime() + retrySeconds;
    retrySeconds = std::min(2 * retrySeconds, kLastRetrySeconds);
}

// Without a connection the message is dropped, not queued; what must survive, such as a score, is
// kept in the outbox instead.
void WorldBoards::Send(const net::ClientMessage& message) {
    if (connection)
        connection->Send(net::MessageCodec::Encode(message));
}

void WorldBoards::Handle(const std::string& text) {
    net::Decoded<net::ServerMessage> decoded = net::MessageCodec::DecodeServer(text);
    if (!decoded.IsValid()) {
        engine.Log("World boards: an answer could not be read (" + decoded.detail + ")");
        return;
    }
    // The branch is chosen at compile time for each message type; a type without a branch is
    // ignored.
    std::visit(
        [this](const auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, net::Welcome>) {
                Welcomed(m);
            } else if constexpr (std::is_same_v<M, net::TicketIssued>) {
                // With the request settled, RequestMissing may ask for this board again once the
                // ticket is used or close to its end.
                ticketsAsked.erase(m.board);
                Keep(m, keys::kWorldTicketPrefix);
            } else if constexpr (std::is_same_v<M, net::DailyChallenge>) {
                daily = m;
                for (const net::DailyBoard& b : m.boards) {
                    Keep(b.ticket, keys::kWorldDailyTicketPrefix);
                    // The server's word that the day was played is copied into the store, where
                    // StartDaily and Daily look for it.
                    if (b.isPlayed) {
                        if (PrefStore* store = Store())
                            store->SetString(keys::kWorldDailyPlayedPrefix + b.board, "played");
                    }
                }
            } else if constexpr (std::is_same_v<M, net::BoardStanding>) {
                standings[m.board] = Standing(m);
            } else if constexpr (std::is_same_v<M, net::ScoreAccepted>) {
                // The accepted score may have changed the board, so the next call of Board asks
                // again without waiting out kStandingSeconds.
                standingAsked.erase(m.board);
                Answered(m.ticket, true,
                         "score " + std::to_string(m.score) + " on " + m.board +
                             " accepted, rank " + std::to_string(m.rank),
                         false);
            } else if constexpr (std::is_same_v<M, net::ScoreRefused>) {
                // Only the reason "busy" keeps the score waiting; after any other refusal it is
                // removed just like an accepted one.
                Answered(
                    m.ticket, false,
                    "score refused (" + m.reason + (m.detail.empty() ? "" : ": " + m.detail) + ")",
                    m.reason == "busy");
            } else if constexpr (std::is_same_v<M, net::Error>) {
                engine.Log("World boards: the server refused " + m.request + " (" +
                           std::string(net::ErrorCodeName(m.code)) + ")");
                if (m.code == net::ErrorCode::Auth) {
                    // The server no longer knows this id: the next hello asks for a new one.
                    if (PrefStore* store = Store()) {
                        store->Remove(keys::kOnlineId);
                        store->Remove(keys::kOnlineSecret);
                    }
                    // The id and secret are removed before this, so the Open that follows the wait
                    // in Lost sends a hello without them.
                    connection->Close();
                    Lost("unknown player");
                }
            }
        },
        *decoded.message);
}

void WorldBoards::Welcomed(const net::Welcome& welcome) {
    // A welcome without a secret leaves the stored pair untouched. Id and secret belong together,
    // so both are written within one batch.
    if (PrefStore* store = Store(); store && !welcome.secret.empty()) {
        PrefStore::Batch batch(*store);
        store->SetString(keys::kOnlineId, welcome.id);
        store->SetString(keys::kOnlineSecret, welcome.secret);
    }
    // Must come before SendWaiting, which does nothing in any other state.
    state = State::Welcomed;
    retrySeconds = kFirstRetrySeconds;
    engine.Log("World boards: connected as " + welcome.name);
    RequestMissing();
    dailyAsked = engine.UnscaledTime();
    Send(net::RequestDaily{});
    SendWaiting();
}

void WorldBoards::Keep(const net::TicketIssued& ticket, const std::string& prefix) {
    PrefStore* store = Store();
    uint64_t seed = 0;
    auto [end, ec] =
        std::from_chars(ticket.seed.data(), ticket.seed.data() + ticket.seed.size(), seed);
    // The seed must be a whole decimal number that fits 64 bits: "12x" stops before the x and the
    // ticket is not kept. A board name that cannot be parsed is turned away too.
    if (!store || ec != std::errc() || end != ticket.seed.data() + ticket.seed.size() ||
        !net::BoardName::Parse(ticket.board))
        return;
    // Seed, end and ticket text are written in the order in which StoredTicket reads them, split
    // at blanks.
    store->SetString(prefix + ticket.board,
                     ticket.seed + " " + std::to_string(ticket.expiresMs) + " " + ticket.ticket);
}

std::optional<WorldBoards::Ticket> WorldBoards::StoredTicket(const std::string& key) const {
    PrefStore* store = Store();
    if (!store)
        return std::nullopt;
    std::istringstream in(store->GetString(key));
    Ticket t;
    // An empty value or one with a missing or malformed field fails here and counts as no ticket.
    if (!(in >> t.seed >> t.expiresMs >> t.text))
        return std::nullopt;
    // The board is all that follows the key's first dot, so a prefix must not hold an earlier dot
    // of its own.
    t.board = key.substr(key.find('.') + 1);
    return t;
}

void WorldBoards::RequestMissing() {
    for (const char* board : kBoards) {
        auto t = StoredTicket(keys::kWorldTicketPrefix + board);
        // A ticket too near its end counts as missing, by the same test as in TakeSeed: one that
        // ends at 13:00 is replaced from just after 12:00. ticketsAsked prevents a second request
        // while the first is unanswered.
        if ((!t || t->expiresMs < Now() + kTicketMarginMs) && !ticketsAsked.count(board)) {
            ticketsAsked.insert(board);
            Send(net::RequestTicket{board});
        }
    }
}

void WorldBoards::SendWaiting() {
    // The connection is used below without a null check: Welcomed is only held while there is one,
    // as Lost resets both.
    if (state != State::Welcomed)
        return;
    for (const auto& [key, bytes] : outbox) {
        // The insert succeeds once per key and connection, so calling this after every game sends
        // just the new scores.
        if (sent.insert(key).second)
            connection->Send(bytes, true);
    }
}

// Ends the wait of the upload that carries this ticket. Outbox keys hold board and seed, not the
// ticket text, so each upload is decoded until one matches; no match changes nothing.
void WorldBoards::Answered(const std::string& ticket, bool bAccepted, const std::string& line,
                           bool bKeep) {
    engine.Log("World boards: " + line);
    for (auto it = outbox.begin(); it != outbox.end(); ++it) {
        std::string why;
        auto upload = net::ScoreUpload::Decode(it->second, &why);
        if (!upload || upload->ticket != ticket)
            continue;
        if (bKeep) {
            // The server was too busy to check it: sent again on the next connection.
            sent.erase(it->first);
        } else if (PrefStore* store = Store()) {
            // The store goes first because the key lives in the outbox entry. Erasing makes the
            // iterator invalid, so the loop has to end right after it.
            store->Remove(it->first);
            outbox.erase(it);
        }
        break;
    }
    (void)bAccepted;
}

// Works without a server too, as long as the store holds a ticket with enough time left. With no
// result the caller gets no server seed.
std::optional<uint64_t> WorldBoards::TakeSeed(GameMode mode, GameLevel level) {
    const std::string board = BoardOf(mode, level);
    PrefStore* store = Store();
    if (board.empty() || !store)
        return std::nullopt;
    const std::string key = keys::kWorldTicketPrefix + board;
    auto t = StoredTicket(key);
    if (!t || t->expiresMs < Now() + kTicketMarginMs)
        return std::nullopt;
    // The deal is seen from here on: the ticket is this game's, whatever becomes of it.
    store->Remove(key);
    // GameRecorded finds the ticket here by the game's seed. This is held in memory only, so a
    // game cut off by closing the program leaves no ticket behind.
    inPlay[t->seed] = *t;
    engine.Log("World boards: a game of " + board + " dealt from the server's ticket");
    // The ticket just taken left a gap, so its successor is asked for now, ready for the next
    // game.
    if (state == State::Welcomed)
        RequestMissing();
    return t->seed;
}

// Each mode other than CLASSIC is named combo, so StartDaily lets only the two daily modes
// through.
std::string WorldBoards::DailyBoardName(GameMode mode) const {
    return "daily-" + std::string(mode == GameMode::CLASSIC ? "classic" : "combo") + "-" +
           DayOf(Now());
}

std::optional<uint64_t> WorldBoards::StartDaily(GameMode mode, bool* isCounted) {
    PrefStore* store = Store();
    if (!store || (mode != GameMode::CLASSIC && mode != GameMode::COMBO))
        return std::nullopt;
    const std::string board = DailyBoardName(mode);
    auto t = StoredTicket(keys::kWorldDailyTicketPrefix + board);
    if (!t)
        return std::nullopt;
    const std::string played = keys::kWorldDailyPlayedPrefix + board;
    // The first start of the day counts. The mark is written at the start, not at the end, so
    // leaving the game does not win another counted try.
    const bool counted = store->GetString(played).empty();
    if (counted) {
        store->SetString(played, "played");
        inPlay[t->seed] = *t;
    }
    if (isCounted)
        *isCounted = counted;
    // The ticket stays in the store, so a later start the same day gets the same seed with
    // isCounted false.
    return t->seed;
}

void WorldBoards::GameRecorded(const Recording& game, const GameOutcome& outcome) {
    auto it = inPlay.find(game.seed);
    PrefStore* store = Store();
    // A game whose seed came from no ticket is not in inPlay and is passed over.
    if (it == inPlay.end() || !store)
        return;
    // Copied before the erase, which destroys the entry the iterator points to.
    const Ticket ticket = it->second;
    inPlay.erase(it);
    const std::optional<int64_t> score = outcome.BoardScore();
    if (!score) {
        engine.Log("World boards: a lost game has no time for " + ticket.board);
        return;
    }
    const std::string bytes = net::ScoreUpload{ticket.text, game.Encode()}.Encode();
    // The seed in the key lets several games of one board wait side by side, as with
    // "classic-hard.7" and "classic-hard.9" after the prefix.
    const std::string key =
        keys::kWorldScorePrefix + ticket.board + "." + std::to_string(ticket.seed);
    // Stored before it is sent, so the score outlasts a lost connection or the end of the program.
    store->SetString(key, EncodeBase64(bytes));
    outbox[key] = bytes;
    engine.Log("World boards: score " + std::to_string(*score) + " for " + ticket.board +
               (state == State::Welcomed ? " sent" : " waits for the server"));
    SendWaiting();
}

// Returns the last standing known and, when welcomed, asks for a newer one that a later call will
// show. The time of asking is noted, so calling this every frame sends one request per
// kStandingSeconds.
WorldStanding WorldBoards::Board(const std::string& board) {
    if (state == State::Welcomed) {
        auto asked = standingAsked.find(board);
        if (asked == standingAsked.end() ||
            engine.UnscaledTime() - asked->second > kStandingSeconds) {
            standingAsked[board] = engine.UnscaledTime();
            Send(net::RequestBoard{board});
        }
    }
    auto it = standings.find(board);
    return it == standings.end() ? WorldStanding{} : it->second;
}

DailyState WorldBoards::Daily() const {
    DailyState today;
    today.day = DayOf(Now());
    PrefStore* store = Store();
    if (!store)
        return today;
    // The played marks come from the store and are there offline as well; standings are filled in
    // only from a challenge received for this same day.
    for (GameMode mode : {GameMode::CLASSIC, GameMode::COMBO}) {
        DailyState::Board& b = mode == GameMode::CLASSIC ? today.classic : today.combo;
        const std::string board = DailyBoardName(mode);
        b.mode = mode;
        b.isPlayed = !store->GetString(keys::kWorldDailyPlayedPrefix + board).empty();
        if (daily && daily->day == today.day) {
            for (const net::DailyBoard& d : daily->boards) {
                if (d.board == board)
                    b.standing = Standing(d.standing);
            }
        }
    }
    // The day counts as known only when both modes have a ticket in the store.
    today.isKnown =
        StoredTicket(keys::kWorldDailyTicketPrefix + DailyBoardName(GameMode::CLASSIC)) &&
        StoredTicket(keys::kWorldDailyTicketPrefix + DailyBoardName(GameMode::COMBO));
    return today;
}

}  // namespace om
