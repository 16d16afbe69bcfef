#pragma once

#include <boost/asio/io_context.hpp>
#include <memory>
#include <string>
#include <vector>

#include "LoadStats.h"

namespace om::bench {

class LoadBot;

// Four bots in one room: the first makes it on the first node and starts it once all are in;
// the others join through the next node (with two nodes, through a redirect).
class LoadRoom {
  public:
    LoadRoom(boost::asio::io_context& io, std::vector<uint16_t> ports, int players, uint64_t seed,
             LoadStats& stats, LoadControl& control);

    void Open();
    void Stop();

    // Called by the bots.
    void BotReady(LoadBot& bot);
    void CodeIs(const std::string& roomCode);
    void PlayersAre(int count);
    uint16_t PortFor(int seat) const;
    bool IsStarted() const { return isStarted; }
    bool IsMeasuring() const { return control.isMeasuring.load(std::memory_order_relaxed); }
    LoadStats& Stats() { return stats; }
    const std::string& Code() const { return code; }

  private:
    std::vector<uint16_t> ports;
    std::vector<std::shared_ptr<LoadBot>> bots;
    LoadStats& stats;
    LoadControl& control;
    std::string code;
    bool isStarted = false;
};

}  // namespace om::bench
