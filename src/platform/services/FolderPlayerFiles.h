#pragma once

#include <string>

#include "platform/services/PlayerFiles.h"

namespace om {

// A desktop's way: the files the game makes are kept in one folder of the data folder.
class FolderPlayerFiles : public PlayerFiles {
  public:
    explicit FolderPlayerFiles(std::string shelfFolder) : folder(std::move(shelfFolder)) {}
    bool Offer(const std::string& fileName, const std::vector<uint8_t>& bytes, std::string* where,
               std::string* why) override;

  private:
    std::string folder;
};

}  // namespace om
