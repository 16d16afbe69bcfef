// The automation channel's parser: any bytes, split into lines as the reader splits them, fed
// to a small scene and run to their answers. Every answer is one line, nothing is left waiting,
// and nothing is written: a screenshot goes to a stub.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/AudioDevice.h"
#include "platform/automation/Automation.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiFactory.h"

namespace {

// More frames than this for one input is a wait the fuzzer cannot afford, not a fault.
constexpr long kFramesPerInput = 600;

void BuildScene(om::Engine& e) {
    om::GameObject* camera = e.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<om::Camera>();
    om::GameObject* canvas = om::ui::Canvas();
    om::ui::MakeButton(canvas, "PlayBtn", {.size = {280, 100}, .label = "Play", .fontSize = 40});
    om::ui::Panel(canvas, "Hidden", {.position = {0, 400}, .size = {100, 100}})->SetActive(false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    om::EngineServices services;
    std::string error;
    services.prefs = om::PrefStore::Open(":memory:", &error);
    services.audio = std::make_unique<om::LoggingAudioDevice>();
    services.assets = std::make_unique<om::Assets>(".");
    om::Engine engine(std::move(services));
    engine.SetScreenSize(540, 960);
    engine.RegisterScene("Test", BuildScene);
    engine.LoadSceneNow("Test");
    om::Automation automation(
        engine,
        [](const std::string&, std::string* why) {
            *why = "not in the fuzzer";
            return false;
        },
        [](const std::string& line) {
            if (line.find('\n') != std::string::npos)
                __builtin_trap();  // an answer is always one line
        });
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (size_t at = 0; at <= input.size();) {
        size_t end = input.find('\n', at);
        if (end == std::string::npos)
            end = input.size();
        automation.Feed(input.substr(at, end - at));
        at = end + 1;
    }
    automation.EndOfInput();
    for (long frames = 0; frames < kFramesPerInput; ++frames) {
        automation.BeforeFrame();
        if (automation.QuitRequested() || !automation.WantsFrame())
            break;
        engine.Step(1.0 / 60);
        automation.AfterFrame();
    }
    automation.Abandon("the fuzzer's frames ran out");
    // A wait that is given up is answered: nothing is left waiting.
    if (automation.WantsFrame())
        __builtin_trap();
    return 0;
}
