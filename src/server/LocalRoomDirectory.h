#pragma once

#include "server/RoomDirectory.h"

namespace om::server {

// One node alone: every room it does not hold does not exist.
class LocalRoomDirectory : public RoomDirectory {
  public:
    void Claim(const std::string&, Claimed done) override { done(true); }
    void Find(const std::string&, Found done) override { done(std::nullopt); }
    void Release(const std::string&) override {}
};

}  // namespace om::server
