// The settings popup: its faces follow the sound object's switches at every menu visit, and
// tapping a face flips the pair, toggles the switch and stores it.
#include <gtest/gtest.h>

#include <string>

#include "core/Clip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "records/Setting.h"
#include "records/SoundManager.h"
#include "unit/platform/EngineFixture.h"

namespace om {
namespace {

using testing::MakeEngine;
using testing::StepFrames;

class SettingPopupTest : public ::testing::Test {
  protected:
    void SetUp() override { engine = MakeEngine(); }
    // A new run: the old engine goes first, with every object and voice of it.
    void Restart() {
        engine.reset();
        engine = MakeEngine();
    }

    // The title scene's sound object: nine sources in clip order, made before any other
    // voice, so source c sounds on voice c.
    void MakeSoundObject() {
        GameObject* o = engine->CreateObject("SoundManager");
        for (int c = 0; c < kClipCount; ++c)
            o->AddComponent<AudioSource>(kClipNames[c],
                                         c == static_cast<int>(Clip::inGameBackground));
        sound = o->AddComponent<SoundManager>();
    }

    // One menu visit's popup, closed, each face with its button bound the way the layout
    // binds it: an on face turns its switch off, an off face turns it on.
    void MakePopup() {
        popup = engine->CreateObject("PopupSetting");
        popup->SetActive(false);
        setting = popup->AddComponent<Setting>();
        setting->soundOn = Face("SoundOn", [this] { setting->SoundOff(); });
        setting->soundOff = Face("SoundOff", [this] { setting->SoundOn(); });
        setting->musicOn = Face("MusicOn", [this] { setting->MusicOff(); });
        setting->musicOff = Face("MusicOff", [this] { setting->MusicOn(); });
    }
    GameObject* Face(const std::string& name, std::function<void()> handler) {
        GameObject* face = engine->CreateObject(name, popup);
        face->AddComponent<Button>()->AddListener(std::move(handler));
        return face;
    }
    void Open() {
        popup->SetActive(true);
        StepFrames(*engine, 1);
    }
    static void Tap(GameObject* face) {
        ASSERT_TRUE(face->ActiveInHierarchy()) << face->name << " is not on show";
        face->GetComponent<Button>()->Click();
    }
    // {sound on face, sound off face, music on face, music off face} shown.
    std::vector<bool> Faces() const {
        return {setting->soundOn->ActiveSelf(), setting->soundOff->ActiveSelf(),
                setting->musicOn->ActiveSelf(), setting->musicOff->ActiveSelf()};
    }
    float DeviceVolume(Clip clip) const {
        return static_cast<LoggingAudioDevice*>(engine->Audio())->Volume(static_cast<int>(clip));
    }

    std::unique_ptr<Engine> engine;
    SoundManager* sound = nullptr;
    GameObject* popup = nullptr;
    Setting* setting = nullptr;
};

TEST_F(SettingPopupTest, FacesFollowTheStoredSwitches) {
    struct Case {
        const char* sound;
        const char* music;
        std::vector<bool> faces;
    };
    const Case cases[] = {
        {"", "", {true, false, true, false}},  // first run: both on
        {"OFF", "ON", {false, true, true, false}},
        {"ON", "OFF", {true, false, false, true}},
        {"OFF", "OFF", {false, true, false, true}},
        {"off", "yes", {true, false, true, false}},  // not a switch value: on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sound) + "/" + c.music);
        Restart();
        engine->Prefs().SetString("SOUND", c.sound);
        engine->Prefs().SetString("MUSIC", c.music);
        MakeSoundObject();
        MakePopup();
        Open();
        EXPECT_EQ(setting->settingMenu, popup);
        EXPECT_EQ(Faces(), c.faces);
    }
}

TEST_F(SettingPopupTest, TappingTheMusicFacesSilencesAndRestoresTheMusicAtOnce) {
    MakeSoundObject();
    MakePopup();
    Open();
    sound->PlayOneShot(Clip::inGameBackground);

    Tap(setting->musicOn);
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, false, true}));
    EXPECT_FALSE(sound->MusicPlay());
    EXPECT_EQ(engine->Prefs().GetString("MUSIC"), "OFF");
    EXPECT_EQ(DeviceVolume(Clip::inGameBackground), 0.0f);  // silent at once, still playing
    EXPECT_TRUE(sound->Source(Clip::inGameBackground)->IsPlaying());
    EXPECT_EQ(DeviceVolume(Clip::btnClick), 1.0f);
    EXPECT_EQ(DeviceVolume(Clip::titleBackGround), 1.0f);

    Tap(setting->musicOff);
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, true, false}));
    EXPECT_TRUE(sound->MusicPlay());
    EXPECT_EQ(engine->Prefs().GetString("MUSIC"), "ON");
    EXPECT_EQ(DeviceVolume(Clip::inGameBackground), 1.0f);
}

TEST_F(SettingPopupTest, TappingTheSoundFacesSwitchesTheSevenEffects) {
    MakeSoundObject();
    MakePopup();
    Open();
    Tap(setting->soundOn);
    EXPECT_EQ(Faces(), (std::vector<bool>{false, true, true, false}));
    EXPECT_FALSE(sound->SoundPlay());
    EXPECT_EQ(engine->Prefs().GetString("SOUND"), "OFF");
    for (int c = 0; c < kClipCount; ++c) {
        const bool effect = c <= static_cast<int>(Clip::cardTake);
        EXPECT_EQ(DeviceVolume(static_cast<Clip>(c)), effect ? 0.0f : 1.0f) << kClipNames[c];
    }
    Tap(setting->soundOff);
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(engine->Prefs().GetString("SOUND"), "ON");
    EXPECT_EQ(DeviceVolume(Clip::clickMain), 1.0f);
}

TEST_F(SettingPopupTest, TheNextMenuVisitShowsTheSwitchesAsTheyWereLeft) {
    MakeSoundObject();
    MakePopup();
    Open();
    Tap(setting->soundOn);
    setting->CloseBtn();
    EXPECT_FALSE(popup->ActiveSelf());

    // The next menu visit brings a new popup; the sound object lives on.
    engine->Destroy(popup);
    StepFrames(*engine, 1);
    MakePopup();
    Open();
    EXPECT_EQ(Faces(), (std::vector<bool>{false, true, true, false}));
}

TEST_F(SettingPopupTest, WithoutASoundObjectTheFacesShowOnAndTapsOnlyFlipThem) {
    MakePopup();
    Open();
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, true, false}));
    Tap(setting->musicOn);
    EXPECT_EQ(Faces(), (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(engine->Prefs().GetString("MUSIC"), "");
}

}  // namespace
}  // namespace om
