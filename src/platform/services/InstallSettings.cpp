/*
 * Builds the run's settings from environment variables and keeps one shared copy.
 * CurrentInstallSettings fills that copy at its first call unless SetInstallSettings has done so
 * before.
 */
#include "platform/services/InstallSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

namespace om {

namespace {

// A variable that is set but empty counts as unset.
std::string Env(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Tries USER, then the password database entry of the current user id, then a fixed name, so the
// result is not empty unless that entry's name is.
std::string SystemUserName() {
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name)
        return pw->pw_name;
    return "Player";
}

std::optional<InstallSettings>& Current() {
    static std::optional<InstallSettings> current;
    return current;
}

}  // namespace

InstallSettings InstallSettings::FromEnvironment() {
    InstallSettings s;
    s.playerName = Env("ONEMATCH_PLAYER_NAME", SystemUserName());
    // The member's built-in default is passed as the fallback, so an unset variable leaves it as
    // it was.
    s.classicNormal = Env("ONEMATCH_BOARD_CLASSIC_NORMAL", s.classicNormal);
    s.classicHard = Env("ONEMATCH_BOARD_CLASSIC_HARD", s.classicHard);
    s.comboNormal = Env("ONEMATCH_BOARD_COMBO_NORMAL", s.comboNormal);
    s.comboHard = Env("ONEMATCH_BOARD_COMBO_HARD", s.comboHard);
    s.serverUrl = Env("ONEMATCH_SERVER", "");
    return s;
}

std::vector<BoardInfo> InstallSettings::Boards() const {
    // Classic boards rank times, so the lower score is the better one.
    return {{classicNormal, "Classic Normal", true},
            {classicHard, "Classic Hard", true},
            {comboNormal, "Combo Normal", false},
            {comboHard, "Combo Hard", false}};
}

const InstallSettings& CurrentInstallSettings() {
    // The environment is read once; later changes to it are not seen.
    if (!Current())
        Current() = InstallSettings::FromEnvironment();
    return *Current();
}

void SetInstallSettings(InstallSettings settings) {
    Current() = std::move(settings);
}

}  // namespace om
