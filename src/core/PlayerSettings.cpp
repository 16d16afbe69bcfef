/*
 * Keeps the player's settings in memory and in the preference store. Awake makes the first copy
 * the instance and reads the store once it is open; after that each setter changes both places.
 * Reduced motion and vibration can also stay unchosen, and then the answer is worked out anew at
 * each question.
 */
#include "core/PlayerSettings.h"

#include "core/PrefKeys.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"

namespace om {

namespace {
constexpr int kWrongTouchBuzzMs = 90;
constexpr int kTakeBuzzMs = 35;

// "ON" and "OFF"; anything else, an absent key included, is no choice.
std::optional<bool> Switch(const PrefStore& prefs, const std::string& key) {
    const std::string v = prefs.GetString(key);
    if (v == keys::kOn)
        return true;
    if (v == keys::kOff)
        return false;
    if (!v.empty())
        DebugLog(key + " \"" + v + "\" is neither ON nor OFF; keeping the default");
    return std::nullopt;
}

struct Speed {
    float factor;
    const char* label;
};
// By GameSpeed value.
// TRANSLATORS: the game speeds, as many times as long as usual.
constexpr Speed kSpeeds[kGameSpeedCount] = {
    {1.0f, TrKey("x1")}, {1.5f, TrKey("x1.5")}, {2.0f, TrKey("x2")}};

const Speed& SpeedOf(GameSpeed gameSpeed) {
    const auto i = static_cast<int>(gameSpeed);
    // A value outside the table falls back to x1, so the index stays in range. The factor
    // multiplies a wait: at x1.5, 2 seconds become 3.
    return kSpeeds[i >= 0 && i < kGameSpeedCount ? i : 0];
}

void Store(const std::string& key, bool on) {
    Engine::Get().Prefs().SetString(key, on ? keys::kOn : keys::kOff);
}
}  // namespace

PlayerSettings* PlayerSettings::Instance() {
    // An object already marked destroyed no longer counts, so a new copy can take its place in
    // Awake.
    if (instance && instance->gameObject && instance->gameObject->IsDestroyed())
        return nullptr;
    return instance;
}

const PlayerSettings& PlayerSettings::Current() {
    if (const PlayerSettings* p = Instance())
        return *p;
    // Made at the first need and kept to the end of the run, so the reference stays valid.
    static const PlayerSettings defaults;
    return defaults;
}

void PlayerSettings::Awake() {
    // A later title scene brings a second copy on an object that goes at once.
    if (Instance())
        return;
    instance = this;
    // The store may open after this component has gone, hence the Ref and its test.
    Engine::Get().WhenPrefsOpen([self = Ref<PlayerSettings>(this)] {
        if (self)
            self->ReadStored();
    });
}

void PlayerSettings::OnDestroy() {
    // A newer copy may already be the instance; the old one must not clear it.
    if (instance == this)
        instance = nullptr;
}

void PlayerSettings::ReadStored() {
    PrefStore& prefs = Engine::Get().Prefs();
    const int s = prefs.GetInt(keys::kGameSpeed);
    if (s >= 0 && s < kGameSpeedCount) {
        speed = static_cast<GameSpeed>(s);
    } else {
        DebugLog("GameSpeed " + std::to_string(s) + " is no speed; playing at x1");
        speed = GameSpeed::X1;
    }
    // These two keep "not chosen" apart from OFF, since their defaults depend on the system or
    // device. The two below settle on off at once.
    reducedMotion = Switch(prefs, keys::kReducedMotion);
    vibration = Switch(prefs, keys::kVibration);
    bLeftHanded = Switch(prefs, keys::kLeftHanded).value_or(false);
    bLargeIcons = Switch(prefs, keys::kLargeIcons).value_or(false);
}

float PlayerSettings::TimeFactorOf(GameSpeed gameSpeed) {
    return SpeedOf(gameSpeed).factor;
}

const char* PlayerSettings::SpeedLabel(GameSpeed gameSpeed) {
    return SpeedOf(gameSpeed).label;
}

bool PlayerSettings::ReducedMotion() const {
    if (reducedMotion)
        return *reducedMotion;
    // Without an engine the answer is false.
    const Engine* engine = Engine::Current();
    return engine && engine->SystemPrefersReducedMotion();
}

bool PlayerSettings::CanVibrate() {
    Engine* engine = Engine::Current();
    return engine && engine->Haptic().Available();
}

bool PlayerSettings::Vibration() const {
    // The device comes first: a stored ON still gives false where nothing can buzz, yet the choice
    // itself is kept.
    return CanVibrate() && vibration.value_or(true);
}

void PlayerSettings::SetSpeed(GameSpeed gameSpeed) {
    // Takes effect at once; the stored integer is the one ReadStored checks against the range 0 to
    // 2.
    speed = gameSpeed;
    Engine::Get().Prefs().SetInt(keys::kGameSpeed, static_cast<int>(gameSpeed));
}

void PlayerSettings::SetReducedMotion(bool on) {
    reducedMotion = on;
    Store(keys::kReducedMotion, on);
}

void PlayerSettings::SetVibration(bool on) {
    vibration = on;
    Store(keys::kVibration, on);
}

void PlayerSettings::SetLeftHanded(bool on) {
    bLeftHanded = on;
    Store(keys::kLeftHanded, on);
}

void PlayerSettings::SetLargeIcons(bool on) {
    bLargeIcons = on;
    Store(keys::kLargeIcons, on);
}

void PlayerSettings::Vibrate(Buzz buzz) const {
    // This test also makes sure that an engine and a working haptic device are there for the calls
    // below.
    if (!Vibration())
        return;
    if (buzz == Buzz::WrongTouch) {
        Engine::Get().Haptic().Vibrate(kWrongTouchBuzzMs, 1.0f);
    } else {
        Engine::Get().Haptic().Vibrate(kTakeBuzzMs, 0.5f);
    }
}

std::string PlayerSettings::Report() const {
    // Vibration is reported as the choice alone, whatever the device can do, while reduced motion
    // is reported as it is in effect.
    auto flag = [](bool b) { return b ? "1" : "0"; };
    return std::string("speed=") + SpeedLabel(speed) + " reducedMotion=" + flag(ReducedMotion()) +
           " vibration=" + flag(vibration.value_or(true)) + " leftHanded=" + flag(bLeftHanded) +
           " largeIcons=" + flag(bLargeIcons);
}

}  // namespace om
