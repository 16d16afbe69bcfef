#pragma once

#include <string>
#include <string_view>

#include "net/ClientMessage.h"
#include "net/Decoded.h"
#include "net/ServerMessage.h"

namespace om::net {

// The wire form of every message: one JSON object per WebSocket text message, with the
// protocol version "v" and the type "t" beside the message's own fields. Decoding checks the
// size first, then the form, the version, the type and every field's type and range, so a
// message that decodes is safe to act on.
class MessageCodec {
  public:
    static std::string Encode(const ClientMessage& message);
    static std::string Encode(const ServerMessage& message);

    static Decoded<ClientMessage> DecodeClient(std::string_view text);
    static Decoded<ServerMessage> DecodeServer(std::string_view text);

    // The wire type ("hello", "take", ...).
    static std::string_view TypeName(const ClientMessage& message);
    static std::string_view TypeName(const ServerMessage& message);
};

}  // namespace om::net
