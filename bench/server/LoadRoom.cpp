/*
 * Brings one group of bots into a shared room and starts its game. Open connects them, and seat 0
 * asks for the room once ready. The others join from BotReady if the code is already known, else
 * from CodeIs when it arrives, so either order works. Nothing here locks, so one thread must make
 * all the calls.
 */
#include "LoadRoom.h"

#include "LoadBot.h"

namespace om::bench {

LoadRoom::LoadRoom(boost::asio::io_context& io, std::vector<uint16_t> nodePorts, int players,
                   uint64_t seed, LoadStats& loadStats, LoadControl& loadControl)
    : ports(std::move(nodePorts)), stats(loadStats), control(loadControl) {
    // Room seed 3 gives its bots seeds 48, 49 and so on; up to 16 players, neighbouring rooms
    // never overlap.
    for (int i = 0; i < players; ++i)
        bots.push_back(std::make_shared<LoadBot>(io, *this, i, seed * 16 + uint64_t(i)));
}

uint16_t LoadRoom::PortFor(int seat) const {
    // The host on the first node, the others on the next: with two nodes every join is
    // redirected.
    return ports[seat == 0 ? 0 : 1 % ports.size()];
}

void LoadRoom::Open() {
    for (const auto& bot : bots)
        bot->Connect(PortFor(bot->Seat()));
}

void LoadRoom::BotReady(LoadBot& bot) {
    if (bot.Seat() == 0 && code.empty())
        return bot.Send(net::CreateRoom{net::RoomLevel::HARD});
    if (bot.Seat() != 0 && !code.empty())
        bot.Send(net::JoinRoom{code});
}

void LoadRoom::CodeIs(const std::string& roomCode) {
    if (!code.empty())
        return;
    code = roomCode;
    for (const auto& bot : bots) {
        if (bot->Seat() != 0 && bot->IsReady())
            bot->Send(net::JoinRoom{code});
    }
}

void LoadRoom::PlayersAre(int count) {
    // Later counts must not start or count the room twice.
    if (isStarted || count < static_cast<int>(bots.size()))
        return;
    isStarted = true;
    ++control.startedRooms;
    bots[0]->Send(net::StartGame{});
}

void LoadRoom::Stop() {
    for (const auto& bot : bots)
        bot->Stop();
}

}  // namespace om::bench
