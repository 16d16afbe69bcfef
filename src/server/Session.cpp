#include "server/Session.h"

#include <boost/asio/post.hpp>
#include <charconv>
#include <chrono>

#include "net/MessageCodec.h"
#include "net/Protocol.h"
#include "net/ScoreUpload.h"
#include "server/GameServer.h"

namespace om::server {

namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;

namespace {
// Messages a second, and at once; join attempts in a minute.
constexpr double kMessagesPerSecond = 20;
constexpr double kMessageBurst = 40;
constexpr int kJoinsPerMinute = 10;
constexpr int64_t kMinuteUs = 60LL * 1000 * 1000;
constexpr auto kPingEvery = std::chrono::seconds(1);
// A few quick pings at first, so that the first touches are already judged fairly.
constexpr auto kFirstPings = std::chrono::milliseconds(100);
constexpr uint64_t kQuickPings = 3;
constexpr size_t kPingsRemembered = 8;
// The network's own time, for round trips and silence: the game's clock may be moved on.
int64_t RealNowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

Session::Session(beast::tcp_stream&& stream, GameServer& gameServer, uint64_t sessionNumber)
    : rate(kMessagesPerSecond, kMessageBurst),
      joins(kJoinsPerMinute, kMinuteUs),
      ws(std::move(stream)),
      server(gameServer),
      number(sessionNumber),
      pingTimer(ws.get_executor()) {}

std::string Session::ClientAddress(const std::string& peer, std::string_view forwardedFor,
                                   const std::string& trustedProxy) {
    if (trustedProxy.empty() || peer != trustedProxy || forwardedFor.empty())
        return peer;
    std::string_view last = forwardedFor.substr(forwardedFor.rfind(',') + 1);
    while (!last.empty() && (last.front() == ' ' || last.front() == '\t'))
        last.remove_prefix(1);
    while (!last.empty() && (last.back() == ' ' || last.back() == '\t'))
        last.remove_suffix(1);
    // An IPv4 or IPv6 address, nothing else: the header is the client's to write up to the
    // proxy's own entry, and whatever else it holds must not become a key of ours.
    const bool bAddress =
        !last.empty() && last.size() <= 45 &&
        last.find_first_not_of("0123456789abcdefABCDEF.:") == std::string_view::npos;
    return bAddress ? std::string(last) : peer;
}

void Session::Start(beast::http::request<beast::http::string_body> request) {
    beast::error_code peerError;
    const beast::string_view forwarded = request["X-Forwarded-For"];
    const auto peer = beast::get_lowest_layer(ws).socket().remote_endpoint(peerError);
    address = ClientAddress(peerError ? std::string() : peer.address().to_string(),
                            std::string_view(forwarded.data(), forwarded.size()),
                            server.Options().trustedProxy);
    beast::get_lowest_layer(ws).expires_never();
    // Beast's own idle time-out counts only messages, not the pongs that answer the pings
    // below, so it would close a player who just waits in a lobby: Ping() keeps that watch.
    websocket::stream_base::timeout timeout{};
    timeout.handshake_timeout = std::chrono::seconds(10);
    timeout.idle_timeout = websocket::stream_base::none();
    timeout.keep_alive_pings = false;
    ws.set_option(timeout);
    ws.read_message_max(kReadLimit);
    ws.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
        response.set(beast::http::field::server, "onematch-server");
    }));
    ws.control_callback([this](websocket::frame_type kind, beast::string_view payload) {
        OnControl(kind, payload);
    });
    ws.async_accept(
        request, [self = shared_from_this()](beast::error_code error) { self->OnAccept(error); });
}

void Session::OnAccept(beast::error_code error) {
    if (error)
        return Finish();
    server.Opened(shared_from_this());
    lastHeardUs = RealNowUs();
    Read();
    Ping();
}

void Session::Read() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code error, size_t bytes) {
        self->OnRead(error, bytes);
    });
}

void Session::OnRead(beast::error_code error, size_t) {
    if (error)
        return Finish();
    const int64_t arrivalUs = server.TheClock().NowUs();
    lastHeardUs = RealNowUs();
    const std::string text = beast::buffers_to_string(buffer.data());
    buffer.consume(buffer.size());
    server.Received(*this, text, ws.got_text(), arrivalUs);
    if (!isFinished)
        Read();
}

void Session::AllowScores() {
    ws.read_message_max(net::ScoreUpload::kMaxBytes);
}

void Session::Deliver(const net::ServerMessage& message) {
    if (isFinished || isClosing)
        return;
    std::string text = net::MessageCodec::Encode(message);
    if (queue.size() >= kMaxQueued || queuedBytes + text.size() > kMaxQueuedBytes) {
        // A client that does not read cannot be waited for.
        return Abort();
    }
    queuedBytes += text.size();
    queue.push_back(std::move(text));
    Write();
}

void Session::Write() {
    if (isWriting || isFinished)
        return;
    if (queue.empty()) {
        if (isClosing) {
            isWriting = true;
            ws.async_close(closeCode,
                           [self = shared_from_this()](beast::error_code) { self->Finish(); });
        }
        return;
    }
    isWriting = true;
    ws.text(true);
    ws.async_write(
        boost::asio::buffer(queue.front()),
        [self = shared_from_this()](beast::error_code error, size_t) { self->OnWrite(error); });
}

void Session::OnWrite(beast::error_code error) {
    isWriting = false;
    if (error)
        return Finish();
    queuedBytes -= queue.front().size();
    queue.pop_front();
    Write();
}

void Session::CloseAfterSending(websocket::close_code code) {
    if (isClosing || isFinished)
        return;
    isClosing = true;
    closeCode = code;
    Write();
}

void Session::Abort() {
    if (isFinished)
        return;
    beast::error_code ignored;
    beast::get_lowest_layer(ws).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both,
                                                  ignored);
    beast::get_lowest_layer(ws).close();
    Finish();
}

void Session::Finish() {
    if (isFinished)
        return;
    isFinished = true;
    pingTimer.cancel();
    queue.clear();
    queuedBytes = 0;
    // Later, not inside whatever was sending: a room that delivers to a client it then cuts
    // off is still in the middle of its own step.
    boost::asio::post(ws.get_executor(),
                      [self = shared_from_this()] { self->server.Closed(*self); });
}

int64_t Session::CorrectionUs() const {
    return roundTrip.CorrectionUs(int64_t{net::kFairnessCapMs} * 1000);
}

void Session::Ping() {
    pingTimer.expires_after(
        pingNumber < kQuickPings ? std::chrono::steady_clock::duration(kFirstPings) : kPingEvery);
    pingTimer.async_wait([self = shared_from_this()](beast::error_code error) {
        if (error || self->isFinished || self->isClosing)
            return;
        const int64_t silentUs = int64_t{self->server.Options().silentMs} * 1000;
        if (RealNowUs() - self->lastHeardUs > silentUs)
            return self->Abort();
        if (!self->isPinging) {
            const uint64_t n = ++self->pingNumber;
            self->pingsSent.emplace_back(n, RealNowUs());
            if (self->pingsSent.size() > kPingsRemembered)
                self->pingsSent.pop_front();
            self->isPinging = true;
            self->ws.async_ping(websocket::ping_data(std::to_string(n)),
                                [self](beast::error_code) { self->isPinging = false; });
        }
        self->Ping();
    });
}

void Session::OnControl(websocket::frame_type kind, beast::string_view payload) {
    if (kind != websocket::frame_type::pong)
        return;
    uint64_t n = 0;
    const auto [end, error] = std::from_chars(payload.data(), payload.data() + payload.size(), n);
    if (error != std::errc() || end != payload.data() + payload.size())
        return;
    for (auto it = pingsSent.begin(); it != pingsSent.end(); ++it) {
        if (it->first != n)
            continue;
        lastHeardUs = RealNowUs();
        roundTrip.Add(lastHeardUs - it->second);
        // An answer also answers for every ping before it that got none.
        pingsSent.erase(pingsSent.begin(), it + 1);
        return;
    }
}

}  // namespace om::server
