// The sound output opened after the first frame: what the game asked of its voices
// meanwhile is handed to the real device when it arrives, and later calls reach the right
// voice of it even when some voices were let go before.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/audio/DeferredAudioDevice.h"

namespace om {
namespace {

bool WasPlayed(const LoggingAudioDevice& real, const std::string& clip) {
    const auto& played = real.Played();
    return std::find(played.begin(), played.end(), clip) != played.end();
}

TEST(DeferredAudioTest, HandsOverEachVoiceInTheStateItWasLeftIn) {
    DeferredAudioDevice audio;
    const int gone = audio.CreateVoice("gone", false);
    const int music = audio.CreateVoice("music", true);
    const int tap = audio.CreateVoice("tap", false);
    const int held = audio.CreateVoice("held", true);
    const int stopped = audio.CreateVoice("stopped", false);
    const int quiet = audio.CreateVoice("quiet", true);
    audio.Play(gone);
    audio.ReleaseVoice(gone);
    audio.SetVolume(music, 0.25f);
    audio.Play(music);
    audio.Play(tap);
    audio.Play(held);
    audio.Pause(held);
    audio.Play(stopped);
    audio.Stop(stopped);
    audio.SetVolume(quiet, 0.5f);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_TRUE(audio.IsPaused(held));
    EXPECT_FALSE(audio.IsPlaying(held));
    EXPECT_FALSE(audio.IsPlaying(stopped));

    auto owned = std::make_unique<LoggingAudioDevice>();
    LoggingAudioDevice& real = *owned;
    audio.Install(std::move(owned));
    ASSERT_TRUE(audio.IsInstalled());

    struct Case {
        const char* clip;
        int voice;
        bool bPlayed, bPlaying, bPaused;
        float volume;  // -1: no voice on the real device
    };
    const Case cases[] = {
        {"gone", gone, false, false, false, -1},      {"music", music, true, true, false, 0.25f},
        {"tap", tap, true, true, false, 1},           {"held", held, true, false, true, 1},
        {"stopped", stopped, false, false, false, 1}, {"quiet", quiet, false, false, false, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        EXPECT_EQ(WasPlayed(real, c.clip), c.bPlayed);
        EXPECT_FLOAT_EQ(real.ClipVolume(c.clip), c.volume);
        EXPECT_EQ(audio.IsPlaying(c.voice), c.bPlaying);
        EXPECT_EQ(audio.IsPaused(c.voice), c.bPaused);
    }
}

TEST(DeferredAudioTest, AfterTheHandOverCallsReachTheMatchingRealVoice) {
    DeferredAudioDevice audio;
    const int gone = audio.CreateVoice("gone", false);
    const int music = audio.CreateVoice("music", true);
    audio.ReleaseVoice(gone);
    auto owned = std::make_unique<LoggingAudioDevice>();
    LoggingAudioDevice& real = *owned;
    audio.Install(std::move(owned));

    // The released voice was never made on the real device, so the numbers differ.
    audio.Play(music);
    audio.SetVolume(music, 0.75f);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FLOAT_EQ(real.ClipVolume("music"), 0.75f);
    audio.Pause(music);
    EXPECT_TRUE(audio.IsPaused(music));

    const int later = audio.CreateVoice("later", false);
    audio.Play(later);
    EXPECT_TRUE(audio.IsPlaying(later));
    audio.ReleaseVoice(later);
    EXPECT_FLOAT_EQ(real.ClipVolume("later"), -1);
    EXPECT_FALSE(audio.IsPlaying(later));
    EXPECT_EQ(real.Played(), (std::vector<std::string>{"music", "later"}));

    // Only the first device counts; a second one changes nothing.
    audio.Install(std::make_unique<LoggingAudioDevice>());
    EXPECT_TRUE(audio.IsPaused(music));
}

}  // namespace
}  // namespace om
