#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace om {

// The whole cost of each frame that showed something new (update, drawing and the present),
// kept per screen with the first frame of each visit to a screen apart, and how many frames
// were drawn or left as they were; the benchmark reads its report.
class FrameStats {
  public:
    // A frame of that screen (a scene, or a scene and its open popup) that changed what is
    // shown. The first of a visit is one whose screen differs from the frame's before.
    void AddFrame(const std::string& screen, double seconds);
    void CountFrame(bool drawn) { ++(drawn ? drawnFrames : keptFrames); }
    // The wall-clock time of the first frame on screen, in nanoseconds since the epoch.
    void MarkFirstFrame();
    bool HasFirstFrame() const { return firstFrameNs != 0; }
    // Lines "first-frame-ns N", "frames drawn=N kept=N" and, per screen, the frames after
    // each visit's first, "frame SCREEN frames=N p50=MS p99=MS max=MS", and each visit's
    // first frame, in order, "first SCREEN visits=N ms=MS,MS...".
    std::string Report() const;
    // The p-th percentile (0..100) of values by the nearest rank; 0 for none.
    static double Percentile(std::vector<double> values, double p);

  private:
    std::map<std::string, std::vector<double>> steady;
    std::map<std::string, std::vector<double>> first;
    std::string lastScreen;
    int64_t firstFrameNs = 0;
    uint64_t drawnFrames = 0;
    uint64_t keptFrames = 0;
};

}  // namespace om
