// The backend pieces that need no window: standard input lines, the asset check, the
// headless backend's services, the PNG writer.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/AssetCheck.h"
#include "platform/backend/sdl/MixerAudioDevice.h"
#include "platform/backend/sdl/Offscreen.h"
#include "platform/backend/sdl/PngFile.h"
#include "platform/backend/sdl/StdinReader.h"
#include "platform/scene/Engine.h"
#include "records/InstallSettings.h"
#include "support/TempDir.h"

namespace om {
namespace {

namespace fs = std::filesystem;

void Write(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A mono 16-bit WAV file of a few silent samples.
std::string Wav() {
    auto le = [](uint32_t v, int bytes) {
        std::string s;
        for (int i = 0; i < bytes; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        return s;
    };
    std::string samples(200, '\0');
    return "RIFF" + le(36 + samples.size(), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) +
           le(22050, 4) + le(44100, 4) + le(2, 2) + le(16, 2) + "data" + le(samples.size(), 4) +
           samples;
}

TEST(StdinReaderTest, HandsOutCompleteLinesAndTheLastOneAtTheEnd) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    StdinReader reader(fds[0]);
    std::vector<std::string> lines;
    reader.Poll(lines);
    EXPECT_TRUE(lines.empty()) << "nothing written yet, and Poll must not wait";
    EXPECT_FALSE(reader.AtEnd());

    std::string chunk = "list\r\ntap Canvas/Play";
    ASSERT_EQ(write(fds[1], chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
    reader.Poll(lines);
    EXPECT_EQ(lines, std::vector<std::string>{"list"});
    chunk = " Btn\nfra";
    ASSERT_EQ(write(fds[1], chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
    reader.Poll(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"list", "tap Canvas/Play Btn"}));
    close(fds[1]);
    reader.Poll(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"list", "tap Canvas/Play Btn", "fra"}));
    EXPECT_TRUE(reader.AtEnd());
    close(fds[0]);
}

// A line over the bound goes out as its head, in whichever pieces it came; the rest of it is
// dropped, and the lines after it come as usual.
TEST(StdinReaderTest, ALineOverTheBoundGoesOutAsItsHeadAndTheNextLinesFollow) {
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        std::vector<std::string> lines;
    };
    const std::string over(40, 'x');
    const Case cases[] = {
        {"in one piece", {over + "\nscene\n"}, {std::string(11, 'x'), "scene"}},
        {"in pieces", {"tap ", over, over, "\r\nscene\n"}, {"tap xxxxxxx", "scene"}},
        {"at the bound", {"0123456789\n0123456789a\n"}, {"0123456789", "0123456789a"}},
        {"at the end", {"scene\n", over}, {"scene", std::string(11, 'x')}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        StdinReader reader(fds[0], 10);
        std::vector<std::string> lines;
        for (const std::string& piece : c.pieces) {
            ASSERT_EQ(write(fds[1], piece.data(), piece.size()),
                      static_cast<ssize_t>(piece.size()));
            reader.Poll(lines);
        }
        close(fds[1]);
        reader.Poll(lines, true);
        EXPECT_EQ(lines, c.lines);
        close(fds[0]);
    }
}

TEST(StdinReaderTest, AWaitingPollSleepsUntilALineOrTheEndComes) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // A writer that is slow to send its line, in pieces, and then ends.
    pid_t writer = fork();
    if (writer == 0) {
        close(fds[0]);
        usleep(50000);
        for (const char* piece : {"fra", "mes 3\nsce", "ne"}) {
            if (write(fds[1], piece, strlen(piece)) < 0)
                _exit(1);
            usleep(20000);
        }
        _exit(0);
    }
    close(fds[1]);
    StdinReader reader(fds[0]);
    std::vector<std::string> lines;
    reader.Poll(lines, true);
    EXPECT_EQ(lines, std::vector<std::string>{"frames 3"});
    reader.Poll(lines, true);
    EXPECT_EQ(lines, (std::vector<std::string>{"frames 3", "scene"}));
    EXPECT_TRUE(reader.AtEnd());
    reader.Poll(lines, true);  // at the end it returns at once
    EXPECT_EQ(lines.size(), 2u);
    close(fds[0]);
    int status = 0;
    waitpid(writer, &status, 0);
    EXPECT_EQ(status, 0);
}

TEST(VerifyAssetsTest, NamesTheFirstMissingOrDamagedFile) {
    TempDir dir;
    PixelImage dot{1, 1, {0xFF0000FFu}};
    std::string error;
    fs::create_directories(dir.Path() + "/ui");
    ASSERT_TRUE(SavePng(dot, dir.Path() + "/ui/good.png", &error)) << error;
    Write(dir.Path() + "/sounds/good.wav", Wav());
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", dir.Path() + "/good.ttf");
    Write(dir.Path() + "/ui/bad.png", "not a picture");
    Write(dir.Path() + "/sounds/bad.wav", "RIFF....WAVE");
    Write(dir.Path() + "/bad.ttf", std::string(64, 'x'));
    // Fonts are checked by their table directory without opening them: one cut off, and one
    // whose character map is gone.
    std::string ttf;
    {
        std::ifstream in(dir.Path() + "/good.ttf", std::ios::binary);
        ttf.assign(std::istreambuf_iterator<char>(in), {});
    }
    Write(dir.Path() + "/cut.ttf", ttf.substr(0, ttf.size() / 2));
    std::string nomap = ttf;
    nomap.replace(nomap.find("cmap"), 4, "cmaq");
    Write(dir.Path() + "/nomap.ttf", nomap);
    // The web page's clips are Ogg Vorbis twins of the listed WAVs.
    const std::string oggPage = "OggS" + std::string(24, '\0');
    Write(dir.Path() + "/sounds/twin.ogg", oggPage + "\x01vorbis" + std::string(30, '\0'));
    Write(dir.Path() + "/sounds/flac.ogg", oggPage +
                                               "\x7f"
                                               "FLAC" +
                                               std::string(30, '\0'));
    Write(dir.Path() + "/sounds/short.ogg", "OggS");
    // Pictures are checked by their header and end without decoding: a file cut off in
    // the middle, and one whose header says it has no pixels, are caught all the same.
    std::string png;
    {
        std::ifstream in(dir.Path() + "/ui/good.png", std::ios::binary);
        png.assign(std::istreambuf_iterator<char>(in), {});
    }
    Write(dir.Path() + "/ui/cut.png", png.substr(0, png.size() - 12));
    std::string empty = png;
    empty.replace(16, 4, std::string(4, '\0'));  // width 0
    Write(dir.Path() + "/ui/empty.png", empty);
    // Found by the fuzzer: a header of 16384 px a side had the decoder ask for 2 GB.
    std::string huge = png;
    huge.replace(16, 8, std::string("\0\0\x40\0\0\0\x40\0", 8));
    Write(dir.Path() + "/ui/huge.png", huge);
    // Clips too are checked by their chunks without reading the samples: one cut off, one of
    // an encoding SDL cannot read, one without samples, and a good one with a chunk of notes
    // before its samples.
    const std::string wav = Wav();
    Write(dir.Path() + "/sounds/cut.wav", wav.substr(0, wav.size() - 50));
    std::string mp3 = wav;
    mp3.replace(20, 2, std::string("\x55\0", 2));
    Write(dir.Path() + "/sounds/mp3.wav", mp3);
    std::string silent = wav.substr(0, 44);
    silent.replace(40, 4, std::string(4, '\0'));
    Write(dir.Path() + "/sounds/silent.wav", silent);
    Write(dir.Path() + "/sounds/noted.wav",
          wav.substr(0, 36) + "LIST" + std::string("\x04\0\0\0", 4) + "INFO" + wav.substr(36));
    Assets assets(dir.Path());

    struct Case {
        std::vector<std::string> files;
        std::string error;  // empty: all load
    } cases[] = {
        {{"ui/good.png", "sounds/good.wav", "good.ttf"}, ""},
        {{"ui/good.png", "ui/missing.png", "ui/bad.png"},
         "cannot load asset ui/missing.png: no such file"},
        {{"ui/good.png", "ui/bad.png"}, "cannot load asset ui/bad.png: "},
        {{"ui/good.png", "ui/cut.png"}, "cannot load asset ui/cut.png: cut off"},
        {{"ui/empty.png"}, "cannot load asset ui/empty.png: bad picture size 0x1"},
        {{"ui/huge.png"}, "cannot load asset ui/huge.png: bad picture size 16384x16384"},
        {{"sounds/good.wav", "sounds/bad.wav"}, "cannot load asset sounds/bad.wav: "},
        {{"sounds/cut.wav"}, "cannot load asset sounds/cut.wav: cut off"},
        {{"sounds/mp3.wav"}, "cannot load asset sounds/mp3.wav: unknown WAV encoding 85"},
        {{"sounds/silent.wav"}, "cannot load asset sounds/silent.wav: no samples"},
        {{"sounds/noted.wav"}, ""},
        {{"good.ttf", "bad.ttf"}, "cannot load asset bad.ttf: not a TrueType or OpenType font"},
        {{"cut.ttf"}, "cannot load asset cut.ttf: cut off (font table "},
        {{"nomap.ttf"}, "cannot load asset nomap.ttf: no font table cmap"},
        {{"sounds/good.wav", "sounds/twin.wav"}, ""},
        {{"sounds/flac.wav"}, "cannot load asset sounds/flac.ogg: not Ogg Vorbis"},
        {{"sounds/short.wav"}, "cannot load asset sounds/short.ogg: not an Ogg file"},
        {{"sounds/gone.wav"}, "cannot load asset sounds/gone.wav: no such file"},
        {{"ui"}, "cannot load asset ui: not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.back());
        error.clear();
        EXPECT_EQ(VerifyAssets(assets, c.files, &error), c.error.empty());
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
        if (!c.error.empty() && c.error.back() == ' ') {
            EXPECT_GT(error.size(), c.error.size()) << "the reason follows";
        }
    }
}

TEST(MixerAudioDeviceTest, VoicesPlayPauseResumeAndStop) {
    TempDir dir;
    Write(dir.Path() + "/sounds/hum.wav", Wav());
    Assets assets(dir.Path());
    std::string error;
    // Without a sound card this is SDL's dummy driver.
    auto device = MixerAudioDevice::Open(assets, &error);
    ASSERT_TRUE(device) << error;
    EXPECT_EQ(device->CreateVoice("sounds/missing.wav", false), -1);
    // Looping, so that it is still sounding whenever it is asked.
    std::vector<int> voices;
    for (int i = 0; i < 12; ++i)
        voices.push_back(device->CreateVoice("sounds/hum.wav", true));
    for (int v : voices)
        ASSERT_GE(v, 0);
    int voice = voices.back();  // beyond the first 8 voices
    EXPECT_FALSE(device->IsPlaying(voice));
    device->Play(voice);
    EXPECT_TRUE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPlaying(voices[0])) << "one channel per voice";
    device->Pause(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_TRUE(device->IsPaused(voice));
    device->Play(voice);
    EXPECT_TRUE(device->IsPlaying(voice)) << "a paused voice resumes";
    EXPECT_FALSE(device->IsPaused(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsPlaying(voice));
    EXPECT_FALSE(device->IsPaused(voice));
    device->ReleaseVoice(voices[3]);
    EXPECT_EQ(device->CreateVoice("sounds/hum.wav", false), voices[3])
        << "a released voice is reused";
}

// A clip is read at the first play of a voice of it, so that a loop never played is never
// held decoded: a voice whose file went before its first play stays silent, one played
// before keeps its clip.
TEST(MixerAudioDeviceTest, AClipIsReadAtItsFirstPlay) {
    TempDir dir;
    Write(dir.Path() + "/sounds/hum.wav", Wav());
    Write(dir.Path() + "/sounds/drone.wav", Wav());
    Assets assets(dir.Path());
    std::string error;
    auto device = MixerAudioDevice::Open(assets, &error);
    ASSERT_TRUE(device) << error;
    const int played = device->CreateVoice("sounds/hum.wav", true);
    const int unplayed = device->CreateVoice("sounds/drone.wav", true);
    ASSERT_GE(played, 0);
    ASSERT_GE(unplayed, 0);
    device->Play(played);
    device->Stop(played);
    fs::remove(dir.Path() + "/sounds/hum.wav");
    fs::remove(dir.Path() + "/sounds/drone.wav");
    device->Play(played);
    EXPECT_TRUE(device->IsPlaying(played));
    device->Play(unplayed);
    EXPECT_FALSE(device->IsPlaying(unplayed));
}

// Plays its clip when it starts.
class Jingle : public Component {
  public:
    void Start() override { gameObject->GetComponent<AudioSource>()->Play(); }
};

TEST(HeadlessBackendTest, RunsFixedFramesLogsClipsAndKeepsTheStore) {
    TempDir dir;
    HeadlessConfig config;
    config.dataDir = dir.Path();
    config.assetDir = dir.Path();
    config.width = 180;
    config.height = 320;
    config.games.playerName = "Tester";
    std::string error;
    {
        auto backend = HeadlessBackend::Create(config, &error);
        ASSERT_TRUE(backend) << error;
        Engine& engine = backend->GetEngine();
        EXPECT_EQ(engine.ScreenWidth(), 180);
        engine.RegisterScene("Sound", [](Engine& e) {
            GameObject* o = e.CreateObject("Speaker");
            o->AddComponent<AudioSource>("Success", false);
            o->AddComponent<Jingle>();
        });
        engine.LoadSceneNow("Sound");
        backend->Step(30);
        EXPECT_NEAR(engine.Time(), 0.5, 1e-9);
        EXPECT_EQ(backend->Audio().Played(), std::vector<std::string>{"Success"});
        // The games client signs in the configured player.
        ASSERT_TRUE(engine.Games());
        engine.Games()->Activate();
        engine.Games()->Authenticate(nullptr);
        backend->Step(1);
        EXPECT_EQ(engine.Games()->UserName(), "Tester");
        int logged = 0;
        for (const auto& line : engine.LogLines())
            logged += line == "Clip played: Success";
        EXPECT_EQ(logged, 1);
        engine.Prefs().SetInt("kept", 42);

        std::string png = dir.Path() + "/frame.png";
        ASSERT_TRUE(backend->RenderToPng(png, &error)) << error;
        PixelImage frame;
        ASSERT_TRUE(LoadPng(png, frame, &error)) << error;
        EXPECT_EQ(frame.width, 180);
        EXPECT_EQ(frame.height, 320);
    }
    EXPECT_TRUE(fs::exists(dir.Path() + "/onematch.db"));
    auto again = HeadlessBackend::Create(config, &error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->GetEngine().Prefs().GetInt("kept"), 42);
}

// Noise, so that the PNG is far larger than any write buffer.
PixelImage Noise(int width, int height) {
    PixelImage image{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
    uint32_t state = 12345;
    for (uint32_t& p : image.rgba) {
        state = state * 1664525u + 1013904223u;
        p = state | 0xFF000000u;
    }
    return image;
}

// Files of this process can grow to a few bytes only; a write past that fails with EFBIG
// instead of raising SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
};

// Found by the fuzzer: headers that had the decoder ask for gigabytes before it read a pixel,
// a size of 16384 px a side and a chunk longer than the file. Both are refused from the
// chunks' heads; the largest size itself decodes.
TEST(PngFileTest, AHeaderThatWouldTakeGigabytesIsRefusedBeforeItIsDecoded) {
    TempDir dir;
    struct Case {
        int side;
        bool bLongChunk;
        std::string error;  // empty: it decodes
    };
    const Case cases[] = {
        {kLargestPicture, false, ""},
        {kLargestPicture + 1, false, "a picture of 4097x1, over 4096 px a side"},
        {16, true, "a PNG chunk runs past the end of the file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        PixelImage image;
        image.width = c.side;
        image.height = 1;
        image.rgba.assign(static_cast<size_t>(c.side), 0xFF00FF00u);
        const std::string path = dir.File("wide.png");
        std::string error;
        ASSERT_TRUE(SavePng(image, path, &error)) << error;
        if (c.bLongChunk) {
            std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(33);  // the length of the chunk after the header
            f.write("\x7f\xff\xff\xff", 4);
        }
        SDL_Surface* read = LoadRgba(path);
        EXPECT_EQ(read != nullptr, c.error.empty());
        if (!read) {
            EXPECT_EQ(std::string(SDL_GetError()), c.error);
        }
        SDL_FreeSurface(read);
    }
}

TEST(PngFileTest, WritesWholeFilesOrFailsAndLeavesNoPartOfOne) {
    TempDir dir;
    const PixelImage noise = Noise(540, 960);
    const std::string full = dir.File("full.png");
    fs::create_symlink("/dev/full", full);
    std::string error;

    std::string good = dir.File("good.png");
    ASSERT_TRUE(SavePng(noise, good, &error)) << error;
    PixelImage back;
    ASSERT_TRUE(LoadPng(good, back, &error)) << error;
    EXPECT_EQ(back.width, 540);
    EXPECT_TRUE(back.rgba == noise.rgba) << "the pixels come back as written";

    EXPECT_FALSE(SavePng(noise, full, &error)) << "a full device";
    EXPECT_EQ(error, std::strerror(ENOSPC));
    EXPECT_TRUE(fs::is_symlink(full)) << "a link to a device is not a partial file";
    EXPECT_FALSE(SavePng(PixelImage{1, 1, {0xFF0000FFu}}, full, &error))
        << "a picture smaller than the write buffer fails only when it is flushed";

    EXPECT_FALSE(SavePng(noise, dir.File("missing/shot.png"), &error));
    EXPECT_EQ(error, std::strerror(ENOENT));
    EXPECT_FALSE(fs::exists(dir.File("missing")));

    // A disk that fills up part way through: the file was begun, and must not stay.
    std::string cut = dir.File("cut.png");
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(SavePng(noise, cut, &error));
    }
    EXPECT_EQ(error, std::strerror(EFBIG));
    EXPECT_FALSE(fs::exists(cut)) << "a partly written PNG is removed";
    // Over an older file as well: it is gone with the failed write, not left half new.
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(SavePng(noise, good, &error));
    }
    EXPECT_FALSE(fs::exists(good));

    // The rendered frame of the headless backend goes the same way.
    HeadlessConfig config;
    config.dataDir = dir.Path();
    config.assetDir = dir.Path();
    auto backend = HeadlessBackend::Create(config, &error);
    ASSERT_TRUE(backend) << error;
    EXPECT_FALSE(backend->RenderToPng(full, &error));
    EXPECT_EQ(error, std::strerror(ENOSPC));
}

#ifdef ONEMATCH_TEST_ASSETS
TEST(PngFileTest, AScreenshotThatCannotBeWrittenEndsTheRunWithOneLine) {
    TempDir dir;
    const std::string full = dir.File("full.png");
    fs::create_symlink("/dev/full", full);
    std::vector<std::string> args = {"onematch",     "--headless", "--frames", "3",
                                     "--data-dir",   dir.Path(),   "--assets", ONEMATCH_TEST_ASSETS,
                                     "--screenshot", full};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    testing::internal::CaptureStderr();
    int status = RunApp(static_cast<int>(argv.size()), argv.data());
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    std::string line = "onematch: cannot write screenshot " + full + ": " + std::strerror(ENOSPC);
    EXPECT_NE(printed.find(line + "\n"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("onematch: "), printed.rfind("onematch: ")) << "one line: " << printed;
}
#endif

TEST(InstallSettingsTest, BoardsComeFromTheEnvironmentWithTheirTitles) {
    setenv("ONEMATCH_PLAYER_NAME", "Ada", 1);
    setenv("ONEMATCH_BOARD_COMBO_HARD", "BoardFromEnv", 1);
    InstallSettings s = InstallSettings::FromEnvironment();
    unsetenv("ONEMATCH_PLAYER_NAME");
    unsetenv("ONEMATCH_BOARD_COMBO_HARD");
    EXPECT_EQ(s.playerName, "Ada");
    std::vector<BoardInfo> boards = s.Games().boards;
    ASSERT_EQ(boards.size(), 4u);
    struct Expected {
        std::string id, title;
        bool lowerIsBetter;
    } expected[] = {{"CgkIq9bOneMatchQAQ", "Classic Normal", true},
                    {"CgkIq9bOneMatchQAg", "Classic Hard", true},
                    {"CgkIq9bOneMatchQAw", "Combo Normal", false},
                    {"BoardFromEnv", "Combo Hard", false}};
    for (size_t i = 0; i < boards.size(); ++i) {
        EXPECT_EQ(boards[i].id, expected[i].id);
        EXPECT_EQ(boards[i].title, expected[i].title);
        EXPECT_EQ(boards[i].lowerIsBetter, expected[i].lowerIsBetter);
    }
    EXPECT_FALSE(InstallSettings::FromEnvironment().playerName.empty()) << "the system user";
}

}  // namespace
}  // namespace om
