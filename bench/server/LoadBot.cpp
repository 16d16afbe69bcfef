/*
 * Plays one scripted player of a load test over a WebSocket and times the server's answers.
 * Connect opens a link and says Hello; Read then keeps one read going and hands each decoded
 * message to OnMessage, which updates the bot's card and centre or counts an answer. A new centre
 * starts a timer, the timer sends a touch, and the answer is matched to the oldest touch in
 * pending. No member is locked, so the code relies on a bot's calls and handlers not overlapping.
 */
#include "LoadBot.h"

#include <atomic>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <charconv>
#include <cstdio>

#include "LoadRoom.h"
#include "net/MessageCodec.h"

namespace om::bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;

namespace {
// With kReactionMs added at random, a touch goes out 550 to 850 ms after the centre that started
// the timer.
constexpr auto kWait = std::chrono::milliseconds(550);
constexpr int kReactionMs = 300;
constexpr int kWrongInTen = 1;

// The port of a ws://HOST:PORT/ address.
uint16_t PortOf(const std::string& url) {
    const size_t colon = url.rfind(':');
    const size_t slash = url.find('/', colon == std::string::npos ? 0 : colon);
    uint16_t port = 0;
    if (colon != std::string::npos)
        std::from_chars(url.data() + colon + 1, url.data() + slash, port);
    return port;
}
}  // namespace

LoadBot::LoadBot(asio::io_context& context, LoadRoom& loadRoom, int seatNumber, uint64_t seed)
    : io(context), room(loadRoom), seat(seatNumber), rng(seed), touchTimer(context) {}

// Also used for a redirect: it replaces link, while the handlers hold their own link in on, so the
// old one lives until its last handler has run.
void LoadBot::Connect(uint16_t port) {
    link = std::make_shared<Link>(io);
    isReady = false;
    auto self = shared_from_this();
    auto on = link;
    // Each room's four players come from an address of their own on the loopback network
    // (127.1.x.y), as friends do from theirs: the server counts join attempts by address.
    static std::atomic<uint32_t> nextBot{0};
    const uint32_t sharedAddress = nextBot.fetch_add(1) / 4;
    beast::error_code bindError;
    auto& socket = beast::get_lowest_layer(on->ws).socket();
    // Opened by hand because the source address must be bound before connecting; port 0 lets the
    // system pick a free one.
    socket.open(tcp::v4(), bindError);
    if (!bindError)
        socket.bind(tcp::endpoint(asio::ip::address_v4(0x7F010001u + sharedAddress), 0), bindError);
    if (bindError) {
        Failed("bind", bindError.message());
        return;
    }
    beast::get_lowest_layer(on->ws).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
        [self, on, port](beast::error_code error) {
            if (error) {
                self->Failed("connect", error.message());
                return;
            }
            beast::error_code ignored;
            beast::get_lowest_layer(on->ws).socket().set_option(tcp::no_delay(true), ignored);
            on->ws.async_handshake("127.0.0.1:" + std::to_string(port), "/",
                                   [self, on](beast::error_code e) {
                                       if (e) {
                                           ++self->room.Stats().failures;
                                           return;
                                       }
                                       self->Read(on);
                                       self->Send(net::Hello{self->id, self->secret, "Bot"});
                                   });
        });
}

void LoadBot::Send(const net::ClientMessage& message) {
    if (!link)
        return;
    // The text stays in the queue until its write has ended, since asio::buffer only points at it.
    link->queue.push_back(net::MessageCodec::Encode(message));
    Write(link);
}

void LoadBot::Write(std::shared_ptr<Link> on) {
    // Beast allows one write at a time on a stream; the handler below calls Write again for
    // whatever was queued meanwhile.
    if (on->isWriting || on->queue.empty() || isStopped)
        return;
    on->isWriting = true;
    on->ws.text(true);
    on->ws.async_write(asio::buffer(on->queue.front()),
                       [self = shared_from_this(), on](beast::error_code error, size_t) {
                           on->isWriting = false;
                           if (error)
                               return;
                           on->queue.pop_front();
                           self->Write(on);
                       });
}

void LoadBot::Read(std::shared_ptr<Link> on) {
    on->ws.async_read(on->buffer, [self = shared_from_this(), on](beast::error_code error, size_t) {
        if (on != self->link)
            return;  // the connection before a redirect
        if (error) {
            // Stop closes the socket, which ends this read with an error that is no failure.
            if (!self->isStopped)
                self->Failed("read", error.message());
            return;
        }
        const net::Decoded<net::ServerMessage> decoded =
            net::MessageCodec::DecodeServer(beast::buffers_to_string(on->buffer.data()));
        // async_read appends to the buffer, so without this the next message would be decoded with
        // this one in front.
        on->buffer.consume(on->buffer.size());
        if (decoded.IsValid())
            self->OnMessage(*decoded.message);
        // OnMessage may have followed a redirect; the new link starts its own reads after its
        // handshake.
        if (!self->isStopped && on == self->link)
            self->Read(on);
    });
}

void LoadBot::OnMessage(const net::ServerMessage& message) {
    if (const auto* welcome = std::get_if<net::Welcome>(&message)) {
        id = welcome->id;
        if (!welcome->secret.empty())
            secret = welcome->secret;
        // Reached again after a redirect, so BotReady can be called more than once for the same
        // bot.
        isReady = true;
        room.BotReady(*this);
    } else if (const auto* state = std::get_if<net::RoomState>(&message)) {
        serverSeat = state->you;
        room.CodeIs(state->code);
        room.PlayersAre(static_cast<int>(state->players.size()));
    } else if (const auto* redirect = std::get_if<net::Redirect>(&message)) {
        ++room.Stats().redirects;
        // The room's node: connect there and join again with the same id and secret.
        beast::error_code ignored;
        // Must come before Connect, which replaces link. The old read's error then arrives with on
        // no longer equal to link and is dropped.
        beast::get_lowest_layer(link->ws).socket().close(ignored);
        Connect(PortOf(redirect->url));
    } else if (const auto* deal = std::get_if<net::Deal>(&message)) {
        card = deal->card;
        OnCentre(deal->centre, deal->centreCard);
    } else if (const auto* take = std::get_if<net::Take>(&message)) {
        // Takes by other seats arrive here too and still bring a new centre, but only the bot's
        // own answers its touch.
        if (take->seat == serverSeat)
            Answered(Outcome::Take);
        if (!take->card.empty())
            card = take->card;
        OnCentre(take->centre, take->centreCard);
    } else if (const auto* lock = std::get_if<net::Lock>(&message)) {
        if (lock->seat == serverSeat)
            Answered(Outcome::Lock);
    } else if (const auto* error = std::get_if<net::Error>(&message)) {
        // A refused touch is a normal outcome with a latency of its own; any other refusal counts
        // as a failure.
        if (error->request == "touch") {
            Answered(Outcome::Refusal);
        } else {
            Failed("refused " + error->request, std::string(net::ErrorCodeName(error->code)));
        }
    }
}

void LoadBot::Failed(const std::string& what, const std::string& why) {
    // The first few of each thread say why; the count says how many.
    if (++room.Stats().failures <= 3)
        std::fprintf(stderr, "load: %s: %s\n", what.c_str(), why.c_str());
}

void LoadBot::Answered(Outcome outcome) {
    if (pending.empty())
        return;
    // Answers carry no mark of their touch, so they are paired in sending order. The entry is
    // removed even outside the measured period, or later answers would be timed against older
    // touches.
    const auto sent = pending.front();
    pending.pop_front();
    if (!room.IsMeasuring())
        return;
    LoadStats& stats = room.Stats();
    stats.latencyUs.push_back(std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - sent)
                                  .count());
    ++(outcome == Outcome::Take   ? stats.takes
       : outcome == Outcome::Lock ? stats.locks
                                  : stats.refusals);
}

void LoadBot::OnCentre(int32_t centreNumber, std::vector<int32_t> centreCard) {
    number = centreNumber;
    centre = std::move(centreCard);
    if (centre.empty())
        return;
    // A touch planned for the card before still goes: it is answered "late", like a person's.
    if (touchTimer.expiry() > std::chrono::steady_clock::now())
        return;
    std::uniform_int_distribution<int> reaction(0, kReactionMs);
    touchTimer.expires_after(kWait + std::chrono::milliseconds(reaction(rng)));
    touchTimer.async_wait([self = shared_from_this()](beast::error_code error) {
        if (!error && !self->isStopped)
            self->Touch();
    });
}

void LoadBot::Touch() {
    // 0 stands for no icon. With card 3, 8, 12 and centre 8, 20 the match is 8, and a deliberate
    // mistake sends 3, the first icon that is not the match.
    int32_t icon = 0;
    for (int32_t i : card) {
        if (std::find(centre.begin(), centre.end(), i) != centre.end())
            icon = i;
    }
    if (std::uniform_int_distribution<int>(0, 9)(rng) < kWrongInTen) {
        for (int32_t i : card) {
            if (i != icon) {
                icon = i;
                break;
            }
        }
    }
    if (icon == 0)
        return;
    pending.push_back(std::chrono::steady_clock::now());
    Send(net::TouchIcon{number, icon, 0});
}

void LoadBot::Stop() {
    // Set before the cancel and the close, so that the handlers they end see it and neither touch,
    // read on nor report a failure.
    isStopped = true;
    touchTimer.cancel();
    if (link) {
        beast::error_code ignored;
        beast::get_lowest_layer(link->ws).socket().close(ignored);
    }
}

}  // namespace om::bench
