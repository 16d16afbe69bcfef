// Simulated players against running onematch-server nodes, in rooms of four at HARD:
// the touches judged per second and the judgement latency (a touch sent, its outcome back)
// at p50 and p99, measured once every room plays. Run by bench/server.sh.
//
//   onematch_server_load --ports P1[,P2] --clients N [--threads T] [--seconds S]
#include <algorithm>
#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoadBot.h"
#include "LoadRoom.h"
#include "LoadStats.h"

using namespace om::bench;
namespace asio = boost::asio;

namespace {

struct Options {
    std::vector<uint16_t> ports;
    int clients = 200;
    int threads = 4;
    int seconds = 15;
    int connectsPerSecond = 2000;
};

// One thread's share of the rooms, opened a few at a time so that the nodes' accept queues
// do not overflow.
class LoadThread {
  public:
    // Builds the rooms without connecting them; that begins in Run. The rooms share this object's
    // stats by reference, so it must stay in place while they exist.
    LoadThread(const Options& options, int roomCount, uint64_t seed, LoadControl& control)
        : opener(io) {
        for (int i = 0; i < roomCount; ++i)
            rooms.push_back(std::make_unique<LoadRoom>(io, options.ports, 4, seed + uint64_t(i),
                                                       stats, control));
        // Rooms per second for this thread, four connections to a room: 2000 / 4 / 4 threads is
        // 125, so one opens every 8000 microseconds. The floor of 1 keeps the next division from
        // dividing by zero when there are very many threads.
        const int perThread = std::max(1, options.connectsPerSecond / 4 / options.threads);
        every = std::chrono::microseconds(1000000 / perThread);
    }
    void Run() {
        thread = std::thread([this] {
            OpenNext();
            io.run();
        });
    }
    void Stop() {
        // The rooms belong to the thread running io, so the stopping is posted there instead of
        // done by the caller. io.stop() then makes run() return even if handlers are still
        // waiting.
        asio::post(io, [this] {
            for (auto& room : rooms)
                room->Stop();
            io.stop();
        });
        // Once this returns the thread writes nothing more, and the caller may read stats without
        // a lock.
        thread.join();
    }
    LoadStats stats;

  private:
    // Opens one room and sets the timer for the next, so the chain ends by itself after the last
    // room. A share of no rooms leaves io without work, and run() returns at once.
    void OpenNext() {
        if (next >= rooms.size())
            return;
        rooms[next++]->Open();
        opener.expires_after(every);
        opener.async_wait([this](boost::system::error_code e) {
            if (!e)
                OpenNext();
        });
    }

    // The hint 1 tells Asio that a single thread runs this context. Declared before rooms and
    // opener, it is built before them and destroyed after them, as both use it.
    asio::io_context io{1};
    std::vector<std::unique_ptr<LoadRoom>> rooms;
    asio::steady_timer opener;
    std::chrono::microseconds every{1000};
    size_t next = 0;
    std::thread thread;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string arg = argv[i];
        const std::string value = argv[i + 1];
        if (arg == "--ports") {
            // Cuts the list at its commas: "7001,7002" gives 7001 with at moving to 5, then, no
            // comma being found, the rest up to the end, which moves at past the size and ends the
            // loop.
            for (size_t at = 0; at <= value.size();) {
                const size_t comma = std::min(value.find(',', at), value.size());
                o.ports.push_back(
                    static_cast<uint16_t>(std::atoi(value.substr(at, comma - at).c_str())));
                at = comma + 1;
            }
        } else if (arg == "--clients") {
            o.clients = std::atoi(value.c_str());
        } else if (arg == "--threads") {
            o.threads = std::max(1, std::atoi(value.c_str()));
        } else if (arg == "--seconds") {
            o.seconds = std::max(1, std::atoi(value.c_str()));
        } else {
            return false;
        }
    }
    return !o.ports.empty() && o.clients >= 4;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: onematch_server_load --ports P1[,P2] --clients N "
                     "[--threads T] [--seconds S]\n");
        return 2;
    }
    // Only whole rooms play: 203 clients make 50 rooms, and three are left out.
    const int roomCount = options.clients / 4;
    LoadControl control;
    std::vector<std::unique_ptr<LoadThread>> threads;
    for (int t = 0; t < options.threads; ++t) {
        // The first threads take the remainder, one room each: 50 rooms on 4 threads are shared as
        // 13, 13, 12 and 12. The seeds start 100000 apart so that threads do not repeat each
        // other's rooms.
        const int share = roomCount / options.threads + (t < roomCount % options.threads ? 1 : 0);
        threads.push_back(
            std::make_unique<LoadThread>(options, share, uint64_t(t) * 100000 + 1, control));
    }
    const auto begun = std::chrono::steady_clock::now();
    for (auto& t : threads)
        t->Run();
    // Every room playing, or a minute at most; then the measured window.
    while (control.startedRooms.load() < roomCount &&
           std::chrono::steady_clock::now() - begun < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const double rampSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    // One more second lets the rooms started last settle before measuring.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    control.isMeasuring = true;
    std::this_thread::sleep_for(std::chrono::seconds(options.seconds));
    control.isMeasuring = false;
    // Every thread is joined before the sums below read its stats.
    for (auto& t : threads)
        t->Stop();

    LoadStats all;
    for (auto& t : threads) {
        all.latencyUs.insert(all.latencyUs.end(), t->stats.latencyUs.begin(),
                             t->stats.latencyUs.end());
        all.takes += t->stats.takes;
        all.locks += t->stats.locks;
        all.refusals += t->stats.refusals;
        all.failures += t->stats.failures;
        all.redirects += t->stats.redirects;
    }
    std::sort(all.latencyUs.begin(), all.latencyUs.end());
    const auto at = [&all](double q) {
        if (all.latencyUs.empty())
            return 0.0;
        // Index of the quantile in the sorted latencies: of 200 samples, 0.50 picks index 100, and
        // 1.0 would pick 200, so it is held to 199, the maximum.
        const size_t i =
            std::min(all.latencyUs.size() - 1,
                     static_cast<size_t>(q * static_cast<double>(all.latencyUs.size())));
        return static_cast<double>(all.latencyUs[i]) / 1000.0;
    };
    std::printf(
        "clients %d rooms %d playing %d nodes %zu ramp %.1f s | touches/s %.0f "
        "(takes %lld, locks %lld, late or refused %lld) | latency p50 %.2f ms p99 %.2f "
        "ms max %.2f ms | redirects %lld failures %lld\n",
        options.clients, roomCount, control.startedRooms.load(), options.ports.size(), rampSeconds,
        static_cast<double>(all.latencyUs.size()) / options.seconds,
        static_cast<long long>(all.takes), static_cast<long long>(all.locks),
        static_cast<long long>(all.refusals), at(0.50), at(0.99), at(1.0),
        static_cast<long long>(all.redirects), static_cast<long long>(all.failures));
    // A room counts as started once its host has been told to send the start, so a run where some
    // room never filled exits with 1, though its figures are still printed.
    return control.startedRooms.load() == roomCount ? 0 : 1;
}
