#pragma once

#include <array>
#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "net/ClientMessage.h"
#include "net/ServerMessage.h"
#include "server/AddressJoins.h"
#include "server/Clock.h"
#include "server/Room.h"
#include "server/ServerOptions.h"
#include "server/ServerStorage.h"
#include "server/StaticSite.h"

namespace om::server {

class Session;

// The server's one thread of game state: the connections, the rooms, and the handler of every
// request type. A connection hands it each message as it arrives; the handler answers on that
// connection or through a room. Nothing here waits: the stores answer through callbacks.
class GameServer {
  public:
    template <class Message>
    using Handler = std::function<void(Session&, const Message&, int64_t arrivalUs)>;

    static constexpr size_t kMaxRooms = 100000;

    GameServer(boost::asio::io_context& io, ServerOptions options, Clock& clock,
               ServerStorage storage);
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Sets the handler of one request type, in place of the built-in one if there is one:
    // the place where later features hook in their requests.
    template <class Message>
    void On(Handler<Message> handler) {
        constexpr size_t index = IndexOf<Message>();
        handlers[index] = [handler = std::move(handler)](Session& s, const net::ClientMessage& m,
                                                         int64_t at) {
            handler(s, std::get<Message>(m), at);
        };
    }

    // Takes the binary messages of the world boards' connections (a score with its replay);
    // without it they are refused like any other binary message.
    using BinaryHandler = std::function<void(Session&, std::string_view, int64_t arrivalUs)>;
    void OnBinary(BinaryHandler handler) { binaryHandler = std::move(handler); }

    bool AcceptsConnections() const;
    uint64_t NextSessionNumber() { return ++sessionCount; }
    void Opened(const std::shared_ptr<Session>& session);
    void Received(Session& session, std::string_view text, bool isText, int64_t arrivalUs);
    void Closed(Session& session);

    // Tells every client, closes every connection, and calls `stopped` when they are gone (or
    // after two seconds at the latest).
    void Shutdown(std::function<void()> stopped);

    Clock& TheClock() { return clock; }
    const ServerOptions& Options() const { return options; }
    const std::optional<StaticSite>& Site() const { return site; }
    ServerStorage& Storage() { return storage; }
    std::string Health() const;
    // The room the player on this connection is in (seated, not out), or nullptr.
    Room* RoomOf(Session& session);

    // The URL that other nodes send players to.
    const std::string& NodeUrl() const { return nodeUrl; }

  private:
    struct RoomSlot {
        std::unique_ptr<Room> room;
        std::unique_ptr<boost::asio::steady_timer> judgeTimer;
        bool isArmed = false;
        int64_t armedUs = 0;
    };

    template <class Message, size_t I = 0>
    static constexpr size_t IndexOf() {
        if constexpr (std::is_same_v<std::variant_alternative_t<I, net::ClientMessage>, Message>)
            return I;
        else
            return IndexOf<Message, I + 1>();
    }

    void RegisterBuiltIns();
    void OnHello(Session& s, const net::Hello& m);
    void OnName(Session& s, const net::SetName& m, int64_t now);
    void OnCreate(Session& s, const net::CreateRoom& m);
    void OnJoin(Session& s, const std::string& typedCode, bool isRejoin, int64_t now);
    void OnLeave(Session& s, int64_t now);
    void OnStart(Session& s, int64_t now);
    void OnTouch(Session& s, const net::TouchIcon& m, int64_t arrival);

    void Welcome(Session& s, const std::string& id, const std::string& secret);
    void TryCreate(std::weak_ptr<Session> session, net::RoomLevel level, int attemptsLeft);
    void Refuse(Session& s, net::ErrorCode code, std::string_view request,
                const std::string& detail = "");
    void Judge(const std::string& code);
    void Tick();
    void CloseRoom(const std::string& code);
    void FinishShutdown();

    boost::asio::io_context& io;
    ServerOptions options;
    Clock& clock;
    ServerStorage storage;
    std::optional<StaticSite> site;
    std::string nodeUrl;
    std::array<std::function<void(Session&, const net::ClientMessage&, int64_t)>,
               std::variant_size_v<net::ClientMessage>>
        handlers;
    BinaryHandler binaryHandler;
    std::unordered_map<uint64_t, std::weak_ptr<Session>> sessions;
    std::unordered_map<std::string, std::weak_ptr<Session>> players;
    std::unordered_map<std::string, RoomSlot> rooms;
    std::unordered_set<std::string> pendingCodes;
    AddressJoins joinsByAddress;
    boost::asio::steady_timer tickTimer;
    boost::asio::steady_timer stopTimer;
    uint64_t sessionCount = 0;
    int64_t lastExpireUs = 0;
    int64_t lastRefreshUs = 0;
    bool isStopping = false;
    std::function<void()> onStopped;
};

}  // namespace om::server
