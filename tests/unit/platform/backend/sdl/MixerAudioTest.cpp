// The game's own sound output: the mix of its voices, the clips it reads, and the device that
// plays them through SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/DecodedClip.h"
#include "platform/backend/sdl/MixVoice.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/scene/Assets.h"
#include "support/TempDir.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

namespace fs = std::filesystem;

// A 16-bit PCM WAV file of these samples (frames interleaved when there are two channels).
std::string WavFile(int rate, int channels, const std::vector<int16_t>& samples) {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string data;
    for (int16_t s : samples)
        data += le(static_cast<uint16_t>(s), 2);
    const uint32_t frame = 2 * channels;
    return "RIFF" + le(36 + data.size(), 4) + "WAVE" + "fmt " + le(16, 4) + le(1, 2) +
           le(channels, 2) + le(rate, 4) + le(rate * frame, 4) + le(frame, 2) + le(16, 2) + "data" +
           le(data.size(), 4) + data;
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<int16_t> Samples(const uint8_t* bytes, size_t size) {
    std::vector<int16_t> samples(size / 2);
    std::memcpy(samples.data(), bytes, samples.size() * 2);
    return samples;
}

// The output the game opens: mono 16-bit at 44.1 kHz.
SDL_AudioSpec Output() {
    SDL_AudioSpec output{};
    output.freq = 44100;
    output.format = AUDIO_S16SYS;
    output.channels = 1;
    return output;
}

// N samples of the mix, into a buffer that starts out loud, so that silence has to be written.
std::vector<int16_t> Mix(std::vector<MixVoice>& voices, size_t samples) {
    std::vector<int16_t> out(samples, 1234);
    MixVoices(voices, AUDIO_S16SYS, 0, reinterpret_cast<uint8_t*>(out.data()), samples * 2);
    return out;
}

TEST(MixVoicesTest, AVoicePlaysPausesStopsEndsAndWraps) {
    const std::vector<int16_t> clip = {10, 20, -30, 40};
    // Each step: play, pause, stop, volume=LEVEL, or mix=N, which reads N samples of the mix.
    struct Case {
        const char* name;
        bool loop;
        const char* steps;
        const char* heard;  // every sample read, in order
        const char* end;    // "playing", "paused" or "silent"
    } cases[] = {
        {"never played", false, "mix=2", "0 0", "silent"},
        {"plays from the start", false, "play mix=3", "10 20 -30", "playing"},
        {"a one-shot ends", false, "play mix=6", "10 20 -30 40 0 0", "silent"},
        {"a one-shot ends with a buffer", false, "play mix=4", "10 20 -30 40", "silent"},
        {"an ended one-shot plays again", false, "play mix=5 play mix=2", "10 20 -30 40 0 10 20",
         "playing"},
        {"a loop wraps", true, "play mix=6", "10 20 -30 40 10 20", "playing"},
        {"across buffers", true, "play mix=3 mix=3 mix=3", "10 20 -30 40 10 20 -30 40 10",
         "playing"},
        {"twice in a buffer", true, "play mix=9", "10 20 -30 40 10 20 -30 40 10", "playing"},
        {"a pause holds the place", false, "play mix=1 pause mix=2 play mix=2", "10 0 0 20 -30",
         "playing"},
        {"paused", true, "play mix=1 pause mix=1", "10 0", "paused"},
        {"a stop goes back to the start", false, "play mix=2 stop mix=1 play mix=2",
         "10 20 0 10 20", "playing"},
        {"a paused voice stopped starts afresh", true, "play mix=2 pause stop play mix=1",
         "10 20 10", "playing"},
        {"a play while playing starts again", false, "play mix=3 play mix=1", "10 20 -30 10",
         "playing"},
        {"an ended one-shot does not pause", false, "play mix=5 pause", "10 20 -30 40 0", "silent"},
        {"a stopped voice does not pause", true, "play stop pause mix=1", "0", "silent"},
        {"half volume halves", false, "volume=0.5 play mix=3", "5 10 -15", "playing"},
        {"0.7 is 90 of 128", false, "volume=0.7 play mix=4", "7 14 -21 28", "silent"},
        {"silent, but it moves on", false, "volume=0 play mix=2 volume=1 mix=1", "0 0 -30",
         "playing"},
        {"volume is held to full", false, "volume=3 play mix=1", "10", "playing"},
        {"and to none", false, "volume=-1 play mix=1", "0", "playing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<MixVoice> voices(1);
        MixVoice& voice = voices[0];
        voice.loop = c.loop;
        std::string heard;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            const std::string value = step.substr(step.find('=') + 1);
            if (step == "play") {
                voice.Play(reinterpret_cast<const uint8_t*>(clip.data()), clip.size() * 2);
            } else if (step == "pause") {
                voice.Pause();
            } else if (step == "stop") {
                voice.Stop();
            } else if (step.rfind("volume=", 0) == 0) {
                voice.SetVolume(std::stof(value));
            } else {
                ASSERT_EQ(step.rfind("mix=", 0), 0u) << step;
                for (int16_t v : Mix(voices, std::stoul(value))) {
                    if (!heard.empty())
                        heard += ' ';
                    heard += std::to_string(v);
                }
            }
        }
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(voice.IsPlaying()  ? "playing"
                  : voice.IsPaused() ? "paused"
                                     : "silent",
                  std::string(c.end));
    }
}

// Voices add up, each sum held within the 16-bit range; a paused one adds nothing.
TEST(MixVoicesTest, VoicesAddUpWithoutWrappingAround) {
    const std::vector<int16_t> loud = {30000, -30000, 1000};
    const std::vector<int16_t> soft = {10, 20, 30};
    const auto* loudBytes = reinterpret_cast<const uint8_t*>(loud.data());
    std::vector<MixVoice> voices(4);
    voices[0].Play(reinterpret_cast<const uint8_t*>(soft.data()), 6);
    voices[1].Play(reinterpret_cast<const uint8_t*>(soft.data()), 6);
    voices[1].Pause();
    voices[2].Play(loudBytes, 6);
    voices[3].Play(loudBytes, 6);
    EXPECT_EQ(Mix(voices, 4), (std::vector<int16_t>{32767, -32768, 2030, 0}));
}

std::string TestData(const std::string& name) {
    return std::string(ONEMATCH_TEST_DATA) + "/" + name;
}

// tests/data/tone440.ogg: a quarter of a second of a 440 Hz sine at half of full scale,
// mono at 44.1 kHz, made with `oggenc -q 0` from a WAV of it.
TEST(DecodeClipTest, AnOggVorbisClipDecodesToItsTone) {
    DecodedClip clip;
    std::string error;
    ASSERT_TRUE(DecodeClip(TestData("tone440.ogg"), Output(), &clip, &error)) << error;
    const std::vector<int16_t> samples = Samples(clip.data.get(), clip.size);
    EXPECT_EQ(samples.size(), 11025u) << "the stream's own length";
    int peak = 0, crossings = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        if (i > 0 && (samples[i - 1] < 0) != (samples[i] < 0))
            ++crossings;
    }
    EXPECT_NEAR(peak, 16384, 1600);
    EXPECT_NEAR(crossings, 220, 4) << "two a period";
}

TEST(DecodeClipTest, ClipsComeInTheOutputsFormat) {
    TempDir dir;
    const std::vector<int16_t> ramp = {0, 1000, 2000, 3000, 4000, 5000};
    struct Case {
        const char* name;
        std::string bytes;
        size_t frames;  // decoded, within 2 when resampled
        std::vector<int16_t> first;
    } cases[] = {
        {"already in it", WavFile(44100, 1, ramp), 6, ramp},
        {"stereo to mono",
         WavFile(44100, 2, {1000, 3000, -2000, -4000, 500, 500}),
         3,
         {2000, -3000, 500}},
        {"22 kHz to 44 kHz", WavFile(22050, 1, std::vector<int16_t>(200, 8000)), 400, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File("clip.wav");
        WriteFile(path, c.bytes);
        DecodedClip clip;
        std::string error;
        ASSERT_TRUE(DecodeClip(path, Output(), &clip, &error)) << error;
        const std::vector<int16_t> samples = Samples(clip.data.get(), clip.size);
        EXPECT_NEAR(static_cast<double>(samples.size()), static_cast<double>(c.frames), 2);
        for (size_t i = 0; i < c.first.size() && i < samples.size(); ++i)
            EXPECT_NEAR(samples[i], c.first[i], 2) << "sample " << i;
        if (c.first.empty() && samples.size() > 100) {
            EXPECT_NEAR(samples[samples.size() / 2], 8000, 40) << "the level kept";
        }
    }
}

// A long loop already in the output's format is read from its file as it plays: it sounds
// the same as held in memory, across its wrap, and a file that ends early stops the voice.
// Anything else is held as before.
TEST(DecodeClipTest, ALongLoopIsReadFromItsFileAsItPlays) {
    TempDir dir;
    const size_t frames = kStreamedFrom / 2 + 333;  // not a whole number of mix buffers
    std::vector<int16_t> tune(frames);
    for (size_t i = 0; i < frames; ++i)
        tune[i] = static_cast<int16_t>((i * 37) % 20000 - 10000);
    const std::string path = dir.File("music.wav");
    WriteFile(path, WavFile(44100, 1, tune));
    DecodedClip held, streamed;
    std::string error;
    ASSERT_TRUE(DecodeClip(path, Output(), &held, &error)) << error;
    ASSERT_TRUE(DecodeClip(path, Output(), &streamed, &error, true)) << error;
    EXPECT_TRUE(held.data && !held.stream) << "not asked to: held";
    ASSERT_TRUE(streamed.stream) << "left in its file";
    EXPECT_FALSE(streamed.data) << "and not held beside it";
    EXPECT_EQ(streamed.size, held.size);

    std::vector<MixVoice> voices(2);
    voices[0].loop = voices[1].loop = true;
    voices[0].Play(held.data.get(), held.size);
    voices[1].Play(nullptr, streamed.size, streamed.stream.get(), streamed.streamAt);
    voices[1].SetVolume(1);
    for (int buffer = 0; buffer < 80; ++buffer) {  // 80 x 2048 frames: past the wrap
        std::vector<MixVoice> a = {voices[0]}, b = {voices[1]};
        ASSERT_EQ(Mix(a, 2048), Mix(b, 2048)) << "buffer " << buffer;
        voices[0] = a[0];
        voices[1] = b[0];
    }
    EXPECT_TRUE(voices[1].IsPlaying()) << "a loop goes on";

    // Short clips, and loops that would need converting, are held.
    const std::string shortPath = dir.File("short.wav"), slowPath = dir.File("slow.wav");
    WriteFile(shortPath, WavFile(44100, 1, std::vector<int16_t>(1000, 5)));
    WriteFile(slowPath, WavFile(22050, 1, tune));
    for (const std::string& other : {shortPath, slowPath}) {
        DecodedClip clip;
        ASSERT_TRUE(DecodeClip(other, Output(), &clip, &error, true)) << error;
        EXPECT_TRUE(clip.data && !clip.stream) << other;
    }

    // A file that ends before the samples it promised: the voice stops there.
    const std::string cut = WavFile(44100, 1, tune).substr(0, 44 + 4096);
    SDL_RWops* file = SDL_RWFromConstMem(cut.data(), static_cast<int>(cut.size()));
    ASSERT_NE(file, nullptr);
    std::vector<MixVoice> broken(1);
    broken[0].Play(nullptr, held.size, file, 44);
    Mix(broken, 4096);
    EXPECT_FALSE(broken[0].IsPlaying());
    SDL_RWclose(file);
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DecodeClipTest, ABadFileGivesAOneLineReason) {
    TempDir dir;
    std::string ogg;
    {
        std::ifstream in(TestData("tone440.ogg"), std::ios::binary);
        ogg.assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_GT(ogg.size(), 200u);
    struct Case {
        const char* name;
        std::string bytes;  // none: no file at all
        std::string error;  // how the reason starts; empty: any
    } cases[] = {
        {"missing", "", ""},
        {"not a clip", "hello, this is not a sound", ""},
        {"an Ogg page, no Vorbis", "OggS" + std::string(60, '\x01'), "damaged Ogg Vorbis stream"},
        {"the Ogg headers cut off", ogg.substr(0, 200), "damaged Ogg Vorbis stream"},
        {"a WAV without samples", WavFile(44100, 1, {}), ""},
        {"half a frame", WavFile(44100, 2, {7}), ""},
        // Found by the fuzzer: a rate SDL's resampler cannot work out a filter for (it asked
        // for a block of a negative size), and an Ogg whose setup gives up half-way (the
        // decoder then kept 632 bytes).
        {"a rate of 6335556 Hz", WavFile(6335556, 1, {1, 2, 3, 4}),
         "unplayable sample rate 6335556 Hz"},
        {"nine channels", WavFile(44100, 9, std::vector<int16_t>(9, 5)),
         "unplayable channel count 9"},
        {"an Ogg setup cut short", Bytes(TestData("setup-cut-short.ogg")),
         "damaged Ogg Vorbis stream"},
        // Its comment header claims more comments than it holds: the decoder read a list it
        // had not made.
        {"an Ogg with comments past its header", Bytes(TestData("comments-past-header.ogg")),
         "damaged Ogg Vorbis stream (more Vorbis comments than the header holds)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(std::string(c.name) + ".wav");
        if (!c.bytes.empty())
            WriteFile(path, c.bytes);
        DecodedClip clip;
        std::string error;
        EXPECT_FALSE(DecodeClip(path, Output(), &clip, &error));
        EXPECT_FALSE(clip.data);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// Holds until the voice is no longer playing, for at most five seconds.
bool WaitForEnd(const MixerAudioDevice& device, int voice) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device.IsPlaying(voice)) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Through SDL's disk driver, which writes what the output plays to a file: a one-shot at half
// volume sounds once, whole and halved, and then is over.
TEST(MixerAudioDeviceTest, AOneShotSoundsOnceAtItsVolume) {
    TempDir dir;
    std::vector<int16_t> clip;
    for (int i = 0; i < 300; ++i)
        clip.push_back(static_cast<int16_t>(i % 2 ? 1000 + 10 * i : -2000 - 10 * i));
    WriteFile(dir.File("sounds/blip.wav"), WavFile(44100, 1, clip));
    const std::string raw = dir.File("out.raw");
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    Assets assets(dir.Path());
    std::string error;
    auto device = MixerAudioDevice::Open(assets, &error);
    ASSERT_TRUE(device) << error;
    ASSERT_EQ(device->Driver(), "disk");
    const int voice = device->CreateVoice("sounds/blip.wav", false);
    ASSERT_GE(voice, 0);
    device->SetVolume(voice, 0.5f);
    device->Play(voice);
    ASSERT_TRUE(WaitForEnd(*device, voice)) << "a one-shot runs out";
    EXPECT_FALSE(device->IsPaused(voice));
    device.reset();  // closing the output writes out the last buffer
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);

    std::ifstream in(raw, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    const std::vector<int16_t> heard =
        Samples(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<int16_t> halved;
    for (int16_t s : clip)
        halved.push_back(static_cast<int16_t>(s / 2));
    const auto at = std::search(heard.begin(), heard.end(), halved.begin(), halved.end());
    ASSERT_NE(at, heard.end()) << "the clip, halved, in " << heard.size() << " samples";
    EXPECT_EQ(std::search(at + 1, heard.end(), halved.begin(), halved.end()), heard.end())
        << "once";
    int loud = 0;
    for (int16_t s : heard)
        loud += s != 0;
    EXPECT_EQ(loud, static_cast<int>(clip.size())) << "nothing else sounded";
}

// The page's clips are Ogg Vorbis: a voice of a WAV that is not there plays its Ogg twin. A
// damaged clip is logged once, at the first play, and plays nothing.
TEST(MixerAudioDeviceTest, AnOggTwinPlaysAndADamagedClipIsLoggedOnce) {
    TempDir dir;
    fs::create_directories(dir.File("sounds"));
    fs::copy_file(TestData("tone440.ogg"), dir.File("sounds/tone.ogg"));
    WriteFile(dir.File("sounds/broken.wav"), "RIFF, but nothing else");
    auto engine = testing::MakeEngine();
    Assets assets(dir.Path());
    std::string error;
    auto device = MixerAudioDevice::Open(assets, &error);
    ASSERT_TRUE(device) << error;
    const int tone = device->CreateVoice("sounds/tone.wav", true);
    ASSERT_GE(tone, 0);
    device->Play(tone);
    EXPECT_TRUE(device->IsPlaying(tone));
    const int broken = device->CreateVoice("sounds/broken.wav", false);
    ASSERT_GE(broken, 0) << "the file is there";
    device->Play(broken);
    device->Play(broken);
    EXPECT_FALSE(device->IsPlaying(broken));
    int logged = 0;
    for (const std::string& line : engine->LogLines()) {
        if (line.rfind("Cannot load clip sounds/broken.wav: ", 0) == 0)
            ++logged;
        EXPECT_EQ(line.find("tone"), std::string::npos) << line;
    }
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace om
