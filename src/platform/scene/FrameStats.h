#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace om {

// Main-thread work per frame (update plus render, without the wait for the display), kept
// per screen, and how many frames were drawn or left as they were; the benchmark reads its
// report.
class FrameStats {
  public:
    void AddWork(const std::string& screen, double seconds);
    void CountFrame(bool drawn) { ++(drawn ? drawnFrames : keptFrames); }
    // The wall-clock time of the first frame on screen, in nanoseconds since the epoch.
    void MarkFirstFrame();
    bool HasFirstFrame() const { return firstFrameNs != 0; }
    // Lines "first-frame-ns N", "frames drawn=N kept=N" and, per screen,
    // "work SCREEN frames=N p50=MS p99=MS max=MS".
    std::string Report() const;
    // The p-th percentile (0..100) of values by the nearest rank; 0 for none.
    static double Percentile(std::vector<double> values, double p);

  private:
    std::map<std::string, std::vector<double>> work;
    int64_t firstFrameNs = 0;
    uint64_t drawnFrames = 0;
    uint64_t keptFrames = 0;
};

}  // namespace om
