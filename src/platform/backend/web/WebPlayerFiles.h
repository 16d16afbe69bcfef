#pragma once

#include <memory>

#include "platform/services/PlayerFiles.h"

namespace om {

// A browser's page hands the files the game makes to the browser as downloads, and asks for
// pictures through its file picker (web/pre.js). Nullptr elsewhere.
std::unique_ptr<PlayerFiles> PagePlayerFiles();

}  // namespace om
