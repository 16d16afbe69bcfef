/*
 * Gives each address its own sliding window, made on its first attempt.
 */
#include "server/AddressJoins.h"

namespace om::server {

namespace {
constexpr int64_t kMinuteUs = 60LL * 1000 * 1000;
}

bool AddressJoins::Allow(const std::string& address, int64_t nowUs) {
    if (windows.size() >= kMostAddresses && !windows.count(address)) {
        // Only a new address at the bound starts this sweep; addresses with recent attempts stay,
        // even beyond it.
        for (auto it = windows.begin(); it != windows.end();)
            it = it->second.IsEmpty(nowUs) ? windows.erase(it) : std::next(it);
    }
    auto it = windows.try_emplace(address, kPerMinute, kMinuteUs).first;
    return it->second.Allow(nowUs);
}

}  // namespace om::server
