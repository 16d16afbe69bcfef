#include "LoadBot.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <charconv>

#include "LoadRoom.h"
#include "net/MessageCodec.h"

namespace om::bench {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
using asio::ip::tcp;

namespace {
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

void LoadBot::Connect(uint16_t port) {
    ws = std::make_unique<websocket::stream<beast::tcp_stream>>(io);
    isReady = false;
    isWriting = false;
    queue.clear();
    auto self = shared_from_this();
    beast::get_lowest_layer(*ws).async_connect(
        tcp::endpoint(asio::ip::make_address("127.0.0.1"), port),
        [self, port](beast::error_code error) {
            if (error) {
                ++self->room.Stats().failures;
                return;
            }
            beast::get_lowest_layer(*self->ws).socket().set_option(tcp::no_delay(true));
            self->ws->async_handshake("127.0.0.1:" + std::to_string(port), "/",
                                      [self](beast::error_code e) {
                                          if (e) {
                                              ++self->room.Stats().failures;
                                              return;
                                          }
                                          self->Read();
                                          self->Send(net::Hello{self->id, self->secret, "Bot"});
                                      });
        });
}

void LoadBot::Send(const net::ClientMessage& message) {
    queue.push_back(net::MessageCodec::Encode(message));
    Write();
}

void LoadBot::Write() {
    if (isWriting || queue.empty() || isStopped)
        return;
    isWriting = true;
    ws->text(true);
    ws->async_write(asio::buffer(queue.front()),
                    [self = shared_from_this()](beast::error_code error, size_t) {
                        self->isWriting = false;
                        if (error)
                            return;
                        self->queue.pop_front();
                        self->Write();
                    });
}

void LoadBot::Read() {
    ws->async_read(
        buffer, [self = shared_from_this(), stream = ws.get()](beast::error_code error, size_t) {
            if (stream != self->ws.get())
                return;  // an answer of the connection before a redirect
            if (error) {
                if (!self->isStopped)
                    ++self->room.Stats().failures;
                return;
            }
            const net::Decoded<net::ServerMessage> decoded =
                net::MessageCodec::DecodeServer(beast::buffers_to_string(self->buffer.data()));
            self->buffer.consume(self->buffer.size());
            if (decoded.IsValid())
                self->OnMessage(*decoded.message);
            if (!self->isStopped && stream == self->ws.get())
                self->Read();
        });
}

void LoadBot::OnMessage(const net::ServerMessage& message) {
    if (const auto* welcome = std::get_if<net::Welcome>(&message)) {
        id = welcome->id;
        if (!welcome->secret.empty())
            secret = welcome->secret;
        isReady = true;
        room.BotReady(*this);
    } else if (const auto* state = std::get_if<net::RoomState>(&message)) {
        room.CodeIs(state->code);
        room.PlayersAre(static_cast<int>(state->players.size()));
    } else if (const auto* redirect = std::get_if<net::Redirect>(&message)) {
        ++room.Stats().redirects;
        // The room's node: connect there and join again with the same id and secret.
        beast::error_code ignored;
        beast::get_lowest_layer(*ws).socket().close(ignored);
        Connect(PortOf(redirect->url));
    } else if (const auto* deal = std::get_if<net::Deal>(&message)) {
        card = deal->card;
        OnCentre(deal->centre, deal->centreCard);
    } else if (const auto* take = std::get_if<net::Take>(&message)) {
        if (take->seat == seat)
            Answered(Outcome::Take);
        if (!take->card.empty())
            card = take->card;
        OnCentre(take->centre, take->centreCard);
    } else if (const auto* lock = std::get_if<net::Lock>(&message)) {
        if (lock->seat == seat)
            Answered(Outcome::Lock);
    } else if (const auto* error = std::get_if<net::Error>(&message)) {
        if (error->request == "touch") {
            Answered(Outcome::Refusal);
        } else {
            ++room.Stats().failures;
        }
    }
}

void LoadBot::Answered(Outcome outcome) {
    if (pending.empty())
        return;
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
    isStopped = true;
    touchTimer.cancel();
    if (ws) {
        beast::error_code ignored;
        beast::get_lowest_layer(*ws).socket().close(ignored);
    }
}

}  // namespace om::bench
