/*
 * Holds one copy of the online settings for the run, read from the environment on first use unless
 * they were set before.
 */
#include "online/OnlineSettings.h"

#include <cstdlib>
#include <optional>

namespace om {

namespace {
std::optional<OnlineSettings>& Current() {
    static std::optional<OnlineSettings> current;
    return current;
}
}  // namespace

OnlineSettings OnlineSettings::FromEnvironment() {
    OnlineSettings s;
    // getenv gives null for an unset variable, which a std::string must not be assigned.
    if (const char* server = std::getenv("ONEMATCH_SERVER"))
        s.serverUrl = server;
    return s;
}

const OnlineSettings& CurrentOnlineSettings() {
    if (!Current())
        Current() = OnlineSettings::FromEnvironment();
    return *Current();
}

void SetOnlineSettings(OnlineSettings settings) {
    Current() = std::move(settings);
}

}  // namespace om
