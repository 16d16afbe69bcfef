// The sound object of the title scene: nine sources in clip order and the stored switches.
#include <gtest/gtest.h>

#include "GameFlow.h"
#include "core/Clip.h"
#include "core/GameManager.h"
#include "platform/audio/AudioSource.h"
#include "records/SoundManager.h"

namespace om {
namespace {

using namespace flow;

std::vector<float> Volumes() {
    std::vector<float> v;
    for (int c = 0; c < kClipCount; ++c) {
        v.push_back(SoundManager::Instance()->Source(static_cast<Clip>(c))->Volume());
    }
    return v;
}

TEST(SoundObject, NineSourcesInClipOrder) {
    TestGame game;
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    for (int c = 0; c < kClipCount; ++c) {
        EXPECT_EQ(sound->Source(static_cast<Clip>(c))->Clip(),
                  std::string("sounds/") + kClipNames[c] + ".wav");
    }
    EXPECT_TRUE(sound->SoundPlay());
    EXPECT_TRUE(sound->MusicPlay());
    EXPECT_EQ(Volumes(), std::vector<float>(kClipCount, 1.0f));
}

TEST(SoundObject, StoredSwitchesApplyAtStart) {
    struct Case {
        const char* sound;
        const char* music;
        bool soundOn, musicOn;
    };
    const Case cases[] = {
        {"OFF", "ON", false, true},
        {"ON", "OFF", true, false},
        {"off", "", true, true},  // anything but ON or OFF counts as absent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound) + "/" + c.music);
        DataDir data;
        data.SetString("SOUND", c.sound);
        data.SetString("MUSIC", c.music);
        TestGame game(data.Path());
        SoundManager* sound = SoundManager::Instance();
        EXPECT_EQ(sound->SoundPlay(), c.soundOn);
        EXPECT_EQ(sound->MusicPlay(), c.musicOn);
        std::vector<float> want(kClipCount, 1.0f);
        for (int e = 0; e <= static_cast<int>(Clip::cardTake); ++e)
            want[e] = c.soundOn ? 1 : 0;
        want[static_cast<int>(Clip::inGameBackground)] = c.musicOn ? 1 : 0;
        EXPECT_EQ(Volumes(), want);  // the title music follows neither switch
    }
}

// A window opens the store after its first frame: the title's first frame reads none of it,
// and a switch set off holds from the first sound on, even one asked for before the store
// opened.
TEST(SoundObject, InAWindowTheStoredSwitchesHoldFromTheFirstSound) {
    struct Case {
        const char* name;
        bool bSoundFirst;  // a sound before the first frame's end, else the frame first
    };
    for (const Case& c : {Case{"frame first", false}, Case{"sound first", true}}) {
        SCOPED_TRACE(c.name);
        DataDir data;
        data.SetString("SOUND", "OFF");
        data.SetString("MUSIC", "OFF");
        data.SetString("Tutorial", "TRUE");
        data.SetInt("CurIcon", 3);
        TestGame game(data.Path(), TestGame::kDefaultSeed, true);
        SoundManager* sound = SoundManager::Instance();
        if (c.bSoundFirst) {
            sound->PlayOneShot(Clip::btnClick);
            EXPECT_EQ(game.PlayedClips(), std::vector<std::string>{"sounds/btnClick.wav"});
        } else {
            game.engine().Step(1.0 / 60);
            EXPECT_FALSE(game.engine().PrefsOpen()) << "the first frame opened the store";
            game.Step();
            sound->PlayOneShot(Clip::inGameBackground);
        }
        EXPECT_FALSE(sound->SoundPlay());
        EXPECT_FALSE(sound->MusicPlay());
        std::vector<float> want(kClipCount, 0.0f);
        want[static_cast<int>(Clip::titleBackGround)] = 1;
        EXPECT_EQ(Volumes(), want);
        EXPECT_EQ(
            game.ClipVolume(c.bSoundFirst ? "sounds/btnClick.wav" : "sounds/inGameBackground.wav"),
            0.0f);
        // The rest of what the title stored is read with them.
        EXPECT_TRUE(GameManager::Instance()->bIsTutor);
        EXPECT_EQ(GameManager::Instance()->gameIcon, static_cast<GameIcon>(3));
    }
}

TEST(SoundObject, SwitchesToggleVolumesOnlyAndAreStoredEachTime) {
    TestGame game;
    SoundManager* sound = SoundManager::Instance();
    AudioSource* music = sound->Source(Clip::inGameBackground);
    sound->PlayOneShot(Clip::inGameBackground);
    sound->MusicOnOff();
    EXPECT_EQ(game.Prefs().GetString("MUSIC"), "OFF");
    EXPECT_EQ(music->Volume(), 0.0f);
    EXPECT_TRUE(music->IsPlaying());  // it plays on, silently
    EXPECT_EQ(sound->Source(Clip::btnClick)->Volume(), 1.0f);
    sound->MusicOnOff();
    EXPECT_EQ(game.Prefs().GetString("MUSIC"), "ON");
    EXPECT_EQ(music->Volume(), 1.0f);

    sound->SoundsOnOff();
    EXPECT_EQ(game.Prefs().GetString("SOUND"), "OFF");
    EXPECT_FALSE(sound->SoundPlay());
    sound->SoundsOnOff();
    EXPECT_EQ(game.Prefs().GetString("SOUND"), "ON");
    EXPECT_EQ(Volumes(), std::vector<float>(kClipCount, 1.0f));
}

TEST(SoundObject, APausedSourceResumesWhenPlayedAgain) {
    TestGame game;
    SoundManager* sound = SoundManager::Instance();
    AudioSource* music = sound->Source(Clip::inGameBackground);
    sound->PlayOneShot(Clip::inGameBackground);
    sound->SoundPause(Clip::inGameBackground);
    EXPECT_TRUE(music->IsPaused());
    sound->PlayOneShot(Clip::inGameBackground);
    EXPECT_TRUE(music->IsPlaying());
    sound->SoundStop(Clip::inGameBackground);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_FALSE(music->IsPaused());
}

}  // namespace
}  // namespace om
