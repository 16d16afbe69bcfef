/*
 * Turns typed text into a room code's one spelling: trims blanks, demands the exact length, then
 * upper-cases and checks each character, so " acdef " gives "ACDEF".
 */
#include "net/RoomCode.h"

#include <cstring>

#include "net/Protocol.h"

namespace om::net {

bool RoomCode::IsLetter(char c) {
    // strchr also finds the string's terminating zero, so without the first test '\0' would pass
    // as a letter.
    return c != '\0' && std::strchr(kRoomCodeAlphabet, c) != nullptr;
}

std::optional<std::string> RoomCode::Normalise(std::string_view typed) {
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t'))
        typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t'))
        typed.remove_suffix(1);
    if (typed.size() != static_cast<size_t>(kRoomCodeLength))
        return std::nullopt;
    std::string code;
    for (char c : typed) {
        const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        if (!IsLetter(upper))
            return std::nullopt;
        code.push_back(upper);
    }
    return code;
}

}  // namespace om::net
