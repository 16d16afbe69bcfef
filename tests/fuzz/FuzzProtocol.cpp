// The online protocol's reader: any bytes as a client's and as a server's message. What it
// accepts it writes back so that it reads the same again, and a name it cleans stays clean.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "net/MessageCodec.h"
#include "net/PlayerName.h"
#include "net/Protocol.h"

namespace {

template <class Message>
void ExpectRoundTrip(const om::net::Decoded<Message>& decoded, size_t limit,
                     om::net::Decoded<Message> (*decode)(std::string_view)) {
    if (!decoded.IsValid())
        return;
    const std::string again = om::net::MessageCodec::Encode(*decoded.message);
    // Fields the sender left out come back written, which may pass the size limit.
    if (again.size() > limit)
        return;
    const om::net::Decoded<Message> back = decode(again);
    if (!back.IsValid() || !(*back.message == *decoded.message))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ExpectRoundTrip(om::net::MessageCodec::DecodeClient(text), om::net::kMaxClientMessageBytes,
                    &om::net::MessageCodec::DecodeClient);
    ExpectRoundTrip(om::net::MessageCodec::DecodeServer(text), om::net::kMaxServerMessageBytes,
                    &om::net::MessageCodec::DecodeServer);
    const std::string name = om::net::PlayerName::Clean(text);
    if (om::net::PlayerName::Clean(name) != name)
        __builtin_trap();
    return 0;
}
