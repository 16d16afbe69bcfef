/*
 * Works out the URL under which a node is reached.
 */
#include "server/ServerOptions.h"

namespace om::server {

std::string ServerOptions::NodeUrl() const {
    if (!publicUrl.empty())
        return publicUrl;
    const bool isV6 = listen.find(':') != std::string::npos;
    return "ws://" + (isV6 ? "[" + listen + "]" : listen) + ":" + std::to_string(port) + "/";
}

}  // namespace om::server
