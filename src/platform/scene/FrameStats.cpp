/*
 * Sorts frame times by screen into two groups, the first frame after a change of screen and the
 * frames that follow it, and prints both as text. AddFrame must be called in the order the frames
 * were drawn, because it tells a new visit by comparing with the screen of the call before. Report
 * turns the stored seconds into milliseconds and leaves the stored values as they are.
 */
#include "platform/scene/FrameStats.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace om {

void FrameStats::AddFrame(const std::string& screen, double seconds) {
    (screen == lastScreen ? steady : first)[screen].push_back(seconds);
    lastScreen = screen;
}

void FrameStats::MarkFirstFrame() {
    firstFrameNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
}

double FrameStats::Percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // With 10 values, p = 99 gives ceil(9.9) = 10 and so index 9, the largest; p = 0 gives rank 0,
    // which the clamp lifts to 1.
    auto rank = static_cast<size_t>(std::ceil(std::clamp(p, 0.0, 100.0) / 100.0 * values.size()));
    return values[std::clamp<size_t>(rank, 1, values.size()) - 1];
}

std::string FrameStats::Report() const {
    std::string out = "first-frame-ns " + std::to_string(firstFrameNs) + "\n";
    out += "frames drawn=" + std::to_string(drawnFrames) + " kept=" + std::to_string(keptFrames) +
           "\n";
    auto name = [](const std::string& screen) { return screen.empty() ? "-" : screen.c_str(); };
    for (const auto& [screen, seconds] : steady) {
        char line[256];
        std::snprintf(line, sizeof line, "frame %s frames=%zu p50=%.3f p99=%.3f max=%.3f\n",
                      name(screen), seconds.size(), Percentile(seconds, 50) * 1000,
                      Percentile(seconds, 99) * 1000, Percentile(seconds, 100) * 1000);
        out += line;
    }
    for (const auto& [screen, seconds] : first) {
        out += "first " + std::string(name(screen)) + " visits=" + std::to_string(seconds.size()) +
               " ms=";
        for (size_t i = 0; i < seconds.size(); ++i) {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%s%.3f", i ? "," : "", seconds[i] * 1000);
            out += ms;
        }
        out += "\n";
    }
    return out;
}

}  // namespace om
