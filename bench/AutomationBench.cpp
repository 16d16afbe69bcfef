// How one automation command of many touches scales: a "touches" line of N points, from
// parsing through the press frame and the release frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/automation/Automation.h"
#include "platform/scene/Engine.h"

namespace om {
namespace {

void BM_TouchesCommand(benchmark::State& state) {
    EngineServices services;
    std::string error;
    services.prefs = PrefStore::Open(":memory:", &error);
    services.audio = std::make_unique<LoggingAudioDevice>();
    Engine engine(std::move(services));
    Automation automation(engine, nullptr, [](const std::string&) {});
    std::string line = "touches";
    for (int64_t i = 0; i < state.range(0); ++i)
        line.append(" ")
            .append(std::to_string(i % 540))
            .append(" ")
            .append(std::to_string(i % 960));
    for (auto _ : state) {
        automation.Feed(line);
        while (true) {
            automation.BeforeFrame();
            if (!automation.WantsFrame())
                break;
            engine.Step(1.0 / 60);
            automation.AfterFrame();
        }
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TouchesCommand)->RangeMultiplier(10)->Range(100, 100000)->Arg(120000)->Complexity();

}  // namespace
}  // namespace om
