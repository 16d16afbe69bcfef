/*
 * Builds the player name and leaderboard identifiers from environment variables, turns them into
 * the games client's setup, and writes the identifiers into the shared GPGSIds table. The first
 * call of CurrentInstallSettings loads the environment through SetInstallSettings, unless settings
 * were set before. Applying settings overwrites the table, so DefaultIds keeps a copy of the
 * built-in identifiers for later fallbacks.
 */
#include "records/InstallSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "records/GPGSIds.h"

namespace om {

namespace {

// A variable that is set but empty counts as unset and gives the fallback.
std::string Env(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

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

// The built-in identifiers, before any installation replaced them.
const std::vector<std::string>& DefaultIds() {
    // Filled once, from what the table holds at the first call, so that call must come before
    // ApplyIds first writes to the table.
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> out;
        for (const GPGSIds::Entry& e : GPGSIds::Table())
            out.push_back(*e.id);
        return out;
    }();
    return ids;
}

// An empty or missing identifier writes the default back, so no board keeps a value from earlier
// settings: with one identifier given, the boards from index 1 on return to their defaults.
void ApplyIds(const InstallSettings& s) {
    const std::vector<GPGSIds::Entry>& table = GPGSIds::Table();
    for (size_t i = 0; i < table.size(); ++i) {
        const bool bSet = i < s.boardIds.size() && !s.boardIds[i].empty();
        *table[i].id = bSet ? s.boardIds[i] : DefaultIds()[i];
    }
}

}  // namespace

InstallSettings InstallSettings::FromEnvironment() {
    InstallSettings s;
    s.playerName = Env("ONEMATCH_PLAYER_NAME", SystemUserName());
    const std::vector<GPGSIds::Entry>& table = GPGSIds::Table();
    for (size_t i = 0; i < table.size(); ++i)
        s.boardIds.push_back(Env(table[i].setting, DefaultIds()[i]));
    return s;
}

GamesSetup InstallSettings::Games() const {
    GamesSetup setup{playerName, {}};
    const std::vector<GPGSIds::Entry>& table = GPGSIds::Table();
    for (size_t i = 0; i < table.size(); ++i) {
        const bool bSet = i < boardIds.size() && !boardIds[i].empty();
        setup.boards.push_back(
            {bSet ? boardIds[i] : DefaultIds()[i], table[i].title, table[i].lowerIsBetter});
    }
    return setup;
}

const InstallSettings& CurrentInstallSettings() {
    if (!Current())
        SetInstallSettings(InstallSettings::FromEnvironment());
    return *Current();
}

void SetInstallSettings(InstallSettings settings) {
    (void)DefaultIds();  // read before the first settings replace them
    // ApplyIds still reads the settings, so it has to run before they are moved away.
    ApplyIds(settings);
    Current() = std::move(settings);
}

}  // namespace om
