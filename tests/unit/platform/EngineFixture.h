/*
 * Builds an Engine around in-memory preferences and a logging audio device, and advances it by
 * fixed sixtieths of a second.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/scene/Engine.h"

namespace om::testing {

// A bare engine with an in-memory store and a silent audio device.
inline std::unique_ptr<Engine> MakeEngine(uint64_t seed = 7, const std::string& assetDir = ".") {
    EngineServices s;
    std::string error;
    s.prefs = PrefStore::Open(":memory:", &error);
    s.audio = std::make_unique<LoggingAudioDevice>();
    s.assets = std::make_unique<Assets>(assetDir);
    s.seed = seed;
    s.seeded = true;
    return std::make_unique<Engine>(std::move(s));
}

constexpr double kFrame = 1.0 / 60.0;

// Queues no input itself. 30 frames pass half a second of real step time, and zero or fewer run
// none.
inline void StepFrames(Engine& e, int frames) {
    for (int i = 0; i < frames; ++i)
        e.Step(kFrame);
}

}  // namespace om::testing
