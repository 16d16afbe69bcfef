/*
 * Turns a connected player's requests into signed tickets, board standings and checked scores. The
 * constructor registers the handlers with the server. A ticket from OnTicket or OnDaily comes back
 * inside an upload, where OnUpload tests it and the recording, posts the replay to the checking
 * thread, and enters the score from the function that job returns. Store answers and checks may
 * end after the player has left, so their callbacks hold the session weakly. The job on the
 * checking thread touches none of the service's members; the function it returns does.
 */
#include "server/boards/BoardService.h"

#include <chrono>
#include <cstdio>

#include "core/GameOutcome.h"
#include "net/BoardName.h"
#include "net/ScoreRefusal.h"
#include "net/ScoreUpload.h"
#include "platform/replay/Recording.h"
#include "replay/GameReplay.h"
#include "replay/ReplayCheck.h"
#include "server/GameServer.h"
#include "server/SecureRandom.h"
#include "server/Session.h"

namespace om::server {

namespace {

// Both units divide milliseconds since 1970 into whole days and hours, so they are kept as 64-bit
// values.
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
constexpr int64_t kHourMs = 3600LL * 1000;
constexpr int kTop = 100;

// A board's score as its sort key (less is better) and back.
int64_t SortKey(const net::BoardName& board, int64_t score) {
    // Negating turns a more-is-better score round: a Combo count of 500 becomes -500 and sorts
    // ahead of -480. ScoreOf undoes it with the same sign change.
    return board.LowerIsBetter() ? score : -score;
}
int64_t ScoreOf(const net::BoardName& board, int64_t key) {
    return board.LowerIsBetter() ? key : -key;
}

net::BoardStanding Standing(const std::string& name, const net::BoardName& board,
                            const BoardStore::Standing& s) {
    net::BoardStanding out;
    out.board = name;
    out.count = s.count;
    for (const BoardStore::Line& l : s.top)
        out.top.push_back(net::BoardEntry{l.rank, l.name, ScoreOf(board, l.sortKey)});
    out.rank = s.rank;
    // The score means something only with a rank above 0, so a reader has to look at the rank
    // first.
    out.score = s.rank > 0 ? ScoreOf(board, s.sortKey) : 0;
    return out;
}

// The mode and level a board's games are played at.
bool BoardPlays(const net::BoardName& board, GameMode mode, GameLevel level) {
    // A board whose mode is not Classic counts as Combo.
    const GameMode wanted =
        board.mode == net::BoardName::Mode::Classic ? GameMode::CLASSIC : GameMode::COMBO;
    const GameLevel wantedLevel = board.isHard ? GameLevel::HARD : GameLevel::NORMAL;
    return mode == wanted && level == wantedLevel;
}

}  // namespace

// The handlers registered here keep this, so the service has to stay alive as long as the server
// may call them.
BoardService::BoardService(boost::asio::io_context& context, GameServer& gameServer,
                           std::unique_ptr<BoardStore> boardStore, Options serviceOptions)
    : io(context),
      server(gameServer),
      store(std::move(boardStore)),
      options(std::move(serviceOptions)),
      checker(std::make_unique<WorkerThread>(context)) {
    const std::string key = store->SigningKey();
    // The key is asked for once, here. If it is shorter than 16 bytes, signer stays null for the
    // life of the service: tickets and the daily deal are answered as busy and no uploaded ticket
    // can be verified, while the boards can still be read.
    if (key.size() >= 16)
        signer = std::make_unique<TicketSigner>(key);
    server.On<net::RequestTicket>(
        [this](Session& s, const net::RequestTicket& m, int64_t) { OnTicket(s, m); });
    server.On<net::RequestDaily>(
        [this](Session& s, const net::RequestDaily&, int64_t) { OnDaily(s); });
    server.On<net::RequestBoard>(
        [this](Session& s, const net::RequestBoard& m, int64_t) { OnBoard(s, m); });
    server.On<net::SubmitScore>([this](Session& s, const net::SubmitScore& m, int64_t) {
        Refuse(s, m.ticket, static_cast<int>(net::ScoreRefusal::NoReplay),
               "a score comes with the replay of its game");
    });
    server.OnBinary([this](Session& s, std::string_view bytes, int64_t) { OnUpload(s, bytes); });
}

BoardService::~BoardService() {
    // A replay still being played finishes before the store goes.
    checker.reset();
}

int64_t BoardService::Now() const {
    if (options.nowMs)
        return options.nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The reason travels as an int and is cast back here, so callers must pass a value of
// net::ScoreRefusal. The detail may be a decoder's own text and is cut to 200 bytes.
void BoardService::Refuse(Session& s, const std::string& ticket, int reason,
                          const std::string& detail) {
    s.Deliver(net::ScoreRefused{
        ticket, std::string(net::ScoreRefusalName(static_cast<net::ScoreRefusal>(reason))),
        detail.substr(0, 200)});
}

// Callers must have checked signer, which is dereferenced here. The seed goes out as decimal text,
// which keeps all 64 bits for a reader that holds numbers as doubles.
net::TicketIssued BoardService::Issue(const TicketSigner::Ticket& t) const {
    return net::TicketIssued{t.board, signer->Sign(t), std::to_string(t.seed), t.expiresMs};
}

void BoardService::OnTicket(Session& s, const net::RequestTicket& m) {
    const std::optional<net::BoardName> board = net::BoardName::Parse(m.board);
    // A board with a day is refused: its tickets come from OnDaily, with a shared seed in place of
    // a random one.
    if (!board || !board->day.empty())
        return s.Deliver(net::Error{net::ErrorCode::Malformed, "ticket", "board"});
    if (!signer)
        return s.Deliver(net::Error{net::ErrorCode::Busy, "ticket", "no signing key yet"});
    const int64_t now = Now();
    // A handful of deals an hour: enough to play, too few to look for an easy one.
    auto& [hour, count] = issued[s.playerId];
    // A new player's pair starts as 0 and 0, so the first request sets the hour. At 7,200,000 ms
    // the hour is 2, and the count starts over when it turns 3.
    if (now / kHourMs != hour) {
        hour = now / kHourMs;
        count = 0;
    }
    // It counts before it compares: with the default of 60, the 60th ticket is issued and the 61st
    // refused.
    if (++count > options.ticketsPerHour)
        return s.Deliver(net::Error{net::ErrorCode::RateLimited, "ticket", "tickets this hour"});
    // Bounds the map's memory. hour and count refer into the map, so they must not be used after
    // the clear.
    if (issued.size() > 1000000)
        issued.clear();
    // Sixteen hex digits and the closing zero.
    char nonce[17];
    std::snprintf(nonce, sizeof nonce, "%016llx",
                  static_cast<unsigned long long>(SecureRandom::Next64()));
    // The nonce is drawn anew for each ticket, so a player can enter many games on one board, each
    // with its own ticket.
    TicketSigner::Ticket t{
        m.board, SecureRandom::Next64(), now, now + options.ticketLifeMs, s.playerId, nonce};
    s.Deliver(Issue(t));
}

void BoardService::OnDaily(Session& s) {
    if (!signer)
        return s.Deliver(net::Error{net::ErrorCode::Busy, "daily", "no signing key yet"});
    const int64_t now = Now();
    const std::string day = net::BoardName::DayOf(now);
    // Whole division gives the day's number: 1.5 days after 1970 it is 1, so the day ends at 2 *
    // 86,400,000 = 172,800,000 ms.
    const int64_t dayEnd = (now / kDayMs + 1) * kDayMs;
    auto challenge = std::make_shared<net::DailyChallenge>();
    challenge->day = day;
    for (net::BoardName::Mode mode : {net::BoardName::Mode::Classic, net::BoardName::Mode::Combo}) {
        const net::BoardName board{mode, false, day};
        // The nonce below is built from this name and the player, not drawn at random. Asking
        // again gives the same nonce, so the store takes one game per player and board however
        // many tickets were fetched.
        const std::string name = board.ToString();
        // The same seed for everyone; the ticket is this player's, once.
        TicketSigner::Ticket t{name,       signer->DailySeed(name),
                               now,        dayEnd + options.dailyGraceMs,
                               s.playerId, "daily:" + name + ":" + s.playerId};
        net::DailyBoard b;
        b.board = name;
        b.mode = std::string(net::BoardName::ModeWord(mode));
        b.ticket = Issue(t);
        // Named now, so that the board is still labelled when the store gives no standing for it.
        b.standing.board = name;
        challenge->boards.push_back(b);
    }
    // Today's best and this player's rank on each, then the answer.
    std::weak_ptr<Session> weak = s.weak_from_this();
    // Set to the full number before the first Stand, so that an early callback cannot reach zero
    // while another board is outstanding. A failed store counts down too: from 2 to 1, then 0
    // sends the answer. A plain int is enough because the store calls back on the server's thread.
    auto left = std::make_shared<int>(static_cast<int>(challenge->boards.size()));
    for (size_t i = 0; i < challenge->boards.size(); ++i) {
        const std::string name = challenge->boards[i].board;
        store->Stand(name, s.playerId, 1,
                     [weak, challenge, left, i, name](std::optional<BoardStore::Standing> st) {
                         if (st) {
                             net::DailyBoard& b = challenge->boards[i];
                             b.standing = Standing(name, *net::BoardName::Parse(name), *st);
                             b.isPlayed = st->rank > 0;
                         }
                         if (--*left == 0) {
                             if (auto p = weak.lock())
                                 p->Deliver(*challenge);
                         }
                     });
    }
}

void BoardService::OnBoard(Session& s, const net::RequestBoard& m) {
    const std::optional<net::BoardName> board = net::BoardName::Parse(m.board);
    if (!board)
        return s.Deliver(net::Error{net::ErrorCode::Malformed, "board", "board"});
    std::weak_ptr<Session> weak = s.weak_from_this();
    // The callback takes copies of the name and the parsed board, since board is a local that ends
    // with this call.
    store->Stand(m.board, s.playerId, kTop,
                 [weak, name = m.board, b = *board](std::optional<BoardStore::Standing> st) {
                     auto p = weak.lock();
                     if (!p)
                         return;
                     // Nothing means that the store failed; a board without players is still a
                     // standing, with a count of 0.
                     if (!st)
                         return p->Deliver(net::Error{net::ErrorCode::Busy, "board", "the boards"});
                     p->Deliver(Standing(name, b, *st));
                 });
}

// The tests go from cheap to dear: the upload's form, its ticket, what the recording says of
// itself, room in the queue, and only then the replay. A refusal before the Post leaves the ticket
// unused.
void BoardService::OnUpload(Session& s, std::string_view bytes) {
    using R = net::ScoreRefusal;
    auto refuse = [&](const std::string& ticket, R reason, const std::string& detail) {
        Refuse(s, ticket, static_cast<int>(reason), detail);
    };
    std::string why;
    const std::optional<net::ScoreUpload> upload = net::ScoreUpload::Decode(bytes, &why);
    // No ticket could be read, so the refusal carries an empty one.
    if (!upload)
        return refuse("", R::Damaged, why);
    if (upload->recording.empty())
        return refuse(upload->ticket, R::NoReplay, "a score comes with the replay of its game");
    const std::optional<TicketSigner::Ticket> ticket =
        signer ? signer->Verify(upload->ticket) : std::nullopt;
    const std::optional<net::BoardName> board =
        ticket ? net::BoardName::Parse(ticket->board) : std::nullopt;
    if (!ticket || !board)
        return refuse(upload->ticket, R::BadTicket, "not a ticket of this server");
    if (ticket->player != s.playerId)
        return refuse(upload->ticket, R::NotYours, "the ticket was handed to another player");
    // The expiring millisecond itself still counts.
    if (Now() > ticket->expiresMs)
        return refuse(upload->ticket, R::Expired, "the ticket's time is over");
    auto recording = std::make_shared<Recording>();
    if (!Recording::Decode(upload->recording, *recording, &why))
        return refuse(upload->ticket, R::Damaged, why);
    if (recording->kind != Recording::Kind::Game)
        return refuse(upload->ticket, R::NotAGame, "a recording of a whole run");
    // Ties the game to the deal that the ticket gave out, so a good game on another deal cannot be
    // entered with it.
    if (recording->seed != ticket->seed)
        return refuse(upload->ticket, R::OtherSeed, "the replay was dealt from another seed");
    GameMode mode;
    GameLevel level;
    const std::optional<GameOutcome> claimed = GameReplay::RecordedOutcome(*recording);
    // The recording's own mode and level and those of its outcome must both fit the board. The
    // order matters: mode and level are read only after ModeAndLevel has succeeded, and claimed
    // only once it is known to hold a value.
    if (!GameReplay::ModeAndLevel(*recording, mode, level) || !BoardPlays(*board, mode, level) ||
        !claimed || !BoardPlays(*board, claimed->mode, claimed->level))
        return refuse(upload->ticket, R::OtherBoard, "the replay is not of " + ticket->board);
    if (checking.count(s.Number()))
        return refuse(upload->ticket, R::Busy, "one score at a time");
    if (checker->Waiting() >= options.mostWaiting)
        return refuse(upload->ticket, R::Busy, "too many replays to check");

    checking.insert(s.Number());
    std::weak_ptr<Session> weak = s.weak_from_this();
    // Kept apart from the weak pointer, so that the connection's mark in checking can be removed
    // even when the session is gone. The values below are copied because the locals end long
    // before the replay does.
    const uint64_t number = s.Number();
    // The sort key stays 0 until the replay has given a score.
    const BoardStore::Entry entry{ticket->board, s.playerId, s.name, 0};
    const std::string ticketText = upload->ticket;
    const TicketSigner::Ticket t = *ticket;
    const net::BoardName b = *board;
    checker->Post([this, recording, weak, number, entry, ticketText, t, b] {
        // On the checking thread: the game played through from its recording alone.
        const ReplayCheck::Result result = ReplayCheck::Run(*recording);
        return std::function<void()>([this, result, weak, number, entry, ticketText, t, b] {
            // Done ahead of the returns below; otherwise an early one would leave this connection
            // marked as busy.
            checking.erase(number);
            ++checked;
            auto p = weak.lock();
            // The player has left: nothing is entered, and the ticket stays unused.
            if (!p)
                return;
            if (!result.bSame)
                return Refuse(*p, ticketText, static_cast<int>(R::Different), result.why);
            // The score comes from the check's outcome, not from the one the recording claimed.
            const std::optional<int64_t> score = result.outcome.BoardScore();
            if (!score)
                return Refuse(*p, ticketText, static_cast<int>(R::Lost),
                              "a lost game has no time for the board");
            BoardStore::Entry e = entry;
            e.sortKey = SortKey(b, *score);
            // The use is remembered for a day past the ticket's expiry, so an upload that passed
            // the expiry test just in time and then waited for its check still meets the mark of
            // an earlier one.
            store->Enter(
                e, t.nonce, t.expiresMs + kDayMs,
                [weak, ticketText, e, b, score](BoardStore::Entered entered) {
                    auto q = weak.lock();
                    if (!q)
                        return;
                    switch (entered.verdict) {
                        case BoardStore::Entered::Verdict::Twice:
                            return q->Deliver(net::ScoreRefused{
                                ticketText, std::string(net::ScoreRefusalName(R::Twice)),
                                "this ticket's game was sent before"});
                        case BoardStore::Entered::Verdict::Failed:
                            return q->Deliver(net::ScoreRefused{
                                ticketText, std::string(net::ScoreRefusalName(R::Busy)),
                                "the boards cannot be written now"});
                        // The score is this game's, but the rank is that of the player's best, so
                        // with isBest false the two belong to different games.
                        case BoardStore::Entered::Verdict::Entered:
                            return q->Deliver(net::ScoreAccepted{ticketText, e.board, *score,
                                                                 entered.rank, entered.isBest});
                    }
                });
        });
    });
}

}  // namespace om::server
