#pragma once

#include "platform/net/Connection.h"

namespace om {

// The connector of this target's network: Boost.Beast on a worker thread on the desktop
// (net/beast), the browser's WebSocket on the page (net/web). CMake builds the one that fits.
Connector NetConnector();

}  // namespace om
