/*
 * Maps error codes to wire names and back through one table, so a code and its name are paired in
 * a single place. Each lookup is a linear scan. An unlisted code comes out as "malformed", while
 * an unlisted name gives nullopt, which the codec's Reader turns into a fault on that field.
 */
#include "net/ErrorCode.h"

#include <array>
#include <utility>

namespace om::net {

namespace {
constexpr std::array<std::pair<ErrorCode, std::string_view>, 25> kNames{{
    {ErrorCode::Malformed, "malformed"},
    {ErrorCode::TooLarge, "too_large"},
    {ErrorCode::Version, "version"},
    {ErrorCode::UnknownType, "unknown_type"},
    {ErrorCode::HelloFirst, "hello_first"},
    {ErrorCode::RateLimited, "rate_limited"},
    {ErrorCode::Auth, "auth"},
    {ErrorCode::SpoofedId, "spoofed_id"},
    {ErrorCode::BadCode, "bad_code"},
    {ErrorCode::NoRoom, "no_room"},
    {ErrorCode::RoomFull, "room_full"},
    {ErrorCode::Started, "started"},
    {ErrorCode::TooManyJoins, "too_many_joins"},
    {ErrorCode::InRoom, "in_room"},
    {ErrorCode::NotInRoom, "not_in_room"},
    {ErrorCode::NotHost, "not_host"},
    {ErrorCode::TooFewPlayers, "too_few_players"},
    {ErrorCode::NotPlaying, "not_playing"},
    {ErrorCode::Late, "late"},
    {ErrorCode::Wait, "wait"},
    {ErrorCode::Locked, "locked"},
    {ErrorCode::BadIcon, "bad_icon"},
    {ErrorCode::NotSeated, "not_seated"},
    {ErrorCode::Gone, "gone"},
    {ErrorCode::Busy, "busy"},
}};
}  // namespace

std::string_view ErrorCodeName(ErrorCode code) {
    for (const auto& [c, name] : kNames) {
        if (c == code)
            return name;
    }
    // Reached only for a value without a row in the table, such as a newly added enumerator; the
    // result is still a name that ParseErrorCode accepts.
    return "malformed";
}

std::optional<ErrorCode> ParseErrorCode(std::string_view name) {
    for (const auto& [c, n] : kNames) {
        if (n == name)
            return c;
    }
    return std::nullopt;
}

}  // namespace om::net
