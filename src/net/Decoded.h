#pragma once

#include <optional>
#include <string>

#include "net/ErrorCode.h"

namespace om::net {

// A message as read off the wire: the message when it was valid, otherwise why not. What could
// be read before a fault (the type, a claimed id) is kept for the error answer.
template <class Message>
struct Decoded {
    std::optional<Message> message;
    std::string type;       // "t", when it was a string
    std::string claimedId;  // "id" of any message but a hello, when present
    ErrorCode error = ErrorCode::Malformed;
    std::string detail;  // which field, for the error answer and the log

    bool IsValid() const { return message.has_value(); }
};

}  // namespace om::net
