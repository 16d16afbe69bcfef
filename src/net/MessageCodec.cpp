/*
 * Turns messages into JSON text and back. For each message one Fields() overload lists its keys,
 * limits and members; run with a Writer it fills an object, run with a Reader it checks and
 * extracts, so a key is spelled once for both directions. Encoding takes the type name from the
 * variant's index and lets std::visit pick the overload. Decoding checks size, JSON form, version
 * and type, then uses the name's index to choose the alternative to build. The Reader keeps the
 * first fault and skips the fields after it, and a message is handed out only when there was none.
 */
#include "net/MessageCodec.h"

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "net/Protocol.h"

namespace om::net {

namespace {

using nlohmann::json;

// Whether a missing key is a fault for the Reader. For the Writer, Optional means that an empty
// string is left out.
enum class Need { Required, Optional };

// The names of the variants' alternatives, in their order.
constexpr std::array<std::string_view, std::variant_size_v<ClientMessage>> kClientTypes{
    "hello", "name", "create", "join",  "rejoin", "leave", "start",
    "touch", "ping", "ticket", "daily", "board",  "score"};
// As with the client names, the position is the only link to the variant: a new alternative needs
// its name at the same index. A forgotten name still compiles and leaves an empty string at the
// end of the array.
constexpr std::array<std::string_view, std::variant_size_v<ServerMessage>> kServerTypes{
    "welcome",  "named", "room",   "deal",  "take",   "lock",     "dropped",
    "back",     "out",   "result", "left",  "closed", "error",    "redirect",
    "shutdown", "pong",  "ticket", "board", "daily",  "accepted", "refused"};

// The Writer indexes this with the numeric value of RoomPhase, without a bounds check, and the
// Reader casts the position back, so the order must follow that enum.
constexpr std::array<std::string_view, 3> kPhases{"lobby", "playing", "over"};

// Cards have at most 8 icons; a room at most kMaxPlayers seats; icon numbers and centre
// numbers stay within the largest deck.
constexpr size_t kMaxCardIcons = 8;
constexpr int32_t kMaxIcon = 57;
constexpr int32_t kMaxCentre = 57;
constexpr int32_t kMaxCards = 57;
constexpr int32_t kMaxMs = 3600 * 1000;
constexpr size_t kMaxDetailBytes = 200;
// World boards: a board's name, a ticket, a seed's decimal digits, and the top of a board.
constexpr size_t kMaxBoardBytes = 40;
constexpr size_t kMaxTicketBytes = 512;
constexpr size_t kMaxSeedBytes = 20;
constexpr size_t kMaxBoardTop = 100;
constexpr size_t kMaxDailyBoards = 4;
constexpr size_t kMaxUrlBytes = 512;

// Each message's fields, once, for both the Writer and the Reader below.

template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Hello> {
    // With all three fields optional, a hello of just "v" and "t" decodes.
    v.Text("id", m.id, kMaxIdBytes, Need::Optional);
    v.Text("secret", m.secret, kMaxSecretBytes, Need::Optional);
    v.Text("name", m.name, kMaxNameBytes, Need::Optional);
}
// The constraint selects the overload by message type. The Writer's pass hands in const messages
// and the Reader's mutable ones, hence remove_const_t: without it the Writer would find no match.
// A variant alternative with no overload fails to compile.
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, SetName> {
    v.Text("name", m.name, kMaxNameBytes, Need::Required);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, CreateRoom> {
    v.Level("level", m.level);
}
template <class V, class M>
void Fields(V& v, M& m) requires(std::is_same_v<std::remove_const_t<M>, JoinRoom> ||
                                 std::is_same_v<std::remove_const_t<M>, RejoinRoom>) {
    v.Text("code", m.code, kMaxCodeBytes, Need::Required);
}
template <class V, class M>
void Fields(V&, M&) requires(std::is_same_v<std::remove_const_t<M>, LeaveRoom> ||
                             std::is_same_v<std::remove_const_t<M>, StartGame> ||
                             std::is_same_v<std::remove_const_t<M>, Left>) {}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, TouchIcon> {
    // Centre numbers start at 0 and icon numbers at 1, so a centre of 0 passes while an icon of 0
    // is refused.
    v.Int("centre", m.centre, 0, kMaxCentre);
    v.Int("icon", m.icon, 1, kMaxIcon);
    v.Number("at", m.clientTime);
}
template <class V, class M>
void Fields(V& v, M& m) requires(std::is_same_v<std::remove_const_t<M>, Ping> ||
                                 std::is_same_v<std::remove_const_t<M>, Pong>) {
    v.Int64("n", m.n);
    v.Number("at", m.clientTime);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Welcome> {
    v.Text("id", m.id, kMaxIdBytes, Need::Required);
    v.Text("secret", m.secret, kMaxSecretBytes, Need::Optional);
    v.Text("name", m.name, kMaxNameBytes, Need::Required);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Named> {
    v.Text("name", m.name, kMaxNameBytes, Need::Required);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Seat> {
    v.Int("seat", m.seat, 0, kMaxPlayers - 1);
    v.Text("name", m.name, kMaxNameBytes, Need::Required);
    v.Int("cards", m.cards, 0, kMaxCards);
    v.Flag("host", m.isHost);
    v.Flag("online", m.isOnline);
    v.Flag("out", m.isOut);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, RoomState> {
    v.Text("code", m.code, kMaxCodeBytes, Need::Required);
    v.Level("level", m.level);
    v.Phase("phase", m.phase);
    v.Int("you", m.you, 0, kMaxPlayers - 1);
    v.List("players", m.players, kMaxPlayers);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Deal> {
    v.Int("centre", m.centre, 0, kMaxCentre);
    v.Icons("centreCard", m.centreCard, kMaxCardIcons, 1, kMaxIcon);
    v.Icons("card", m.card, kMaxCardIcons, 1, kMaxIcon);
    v.Int("left", m.left, 0, kMaxCards);
    // Icons() carries any short list of integers. Here it holds card counts, at most kMaxPlayers
    // of them, so 0 is allowed, unlike in the icon lists above.
    v.Icons("counts", m.counts, kMaxPlayers, 0, kMaxCards);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Take> {
    v.Int("seat", m.seat, 0, kMaxPlayers - 1);
    v.Int("centre", m.centre, 0, kMaxCentre);
    v.Icons("centreCard", m.centreCard, kMaxCardIcons, 1, kMaxIcon);
    v.Icons("card", m.card, kMaxCardIcons, 1, kMaxIcon);
    v.Int("left", m.left, 0, kMaxCards);
    v.Icons("counts", m.counts, kMaxPlayers, 0, kMaxCards);
    v.Int("waitMs", m.waitMs, 0, kMaxMs);
    v.Number("at", m.clientTime);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Lock> {
    v.Int("seat", m.seat, 0, kMaxPlayers - 1);
    v.Int("ms", m.ms, 0, kMaxMs);
    v.Number("at", m.clientTime);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, PlayerDropped> {
    v.Int("seat", m.seat, 0, kMaxPlayers - 1);
    v.Int("ms", m.ms, 0, kMaxMs);
}
template <class V, class M>
void Fields(V& v, M& m) requires(std::is_same_v<std::remove_const_t<M>, PlayerBack> ||
                                 std::is_same_v<std::remove_const_t<M>, PlayerOut>) {
    v.Int("seat", m.seat, 0, kMaxPlayers - 1);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Rank> {
    v.Int("rank", m.rank, 1, kMaxPlayers);
    v.Int("seat", m.seat, 0, kMaxPlayers - 1);
    v.Text("name", m.name, kMaxNameBytes, Need::Required);
    v.Int("cards", m.cards, 0, kMaxCards);
    v.Flag("out", m.isOut);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Result> {
    v.List("ranking", m.ranking, kMaxPlayers);
}
template <class V, class M>
void Fields(V& v, M& m) requires(std::is_same_v<std::remove_const_t<M>, RoomClosed> ||
                                 std::is_same_v<std::remove_const_t<M>, Shutdown>) {
    v.Text("reason", m.reason, kMaxDetailBytes, Need::Required);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Error> {
    v.Code("code", m.code);
    v.Text("request", m.request, kMaxDetailBytes, Need::Optional);
    v.Text("detail", m.detail, kMaxDetailBytes, Need::Optional);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, Redirect> {
    v.Text("url", m.url, kMaxUrlBytes, Need::Required);
    v.Text("code", m.code, kMaxCodeBytes, Need::Required);
}

template <class V, class M>
void Fields(V& v, M& m) requires(std::is_same_v<std::remove_const_t<M>, RequestTicket> ||
                                 std::is_same_v<std::remove_const_t<M>, RequestBoard>) {
    v.Text("board", m.board, kMaxBoardBytes, Need::Required);
}
template <class V, class M>
void Fields(V&, M&) requires std::is_same_v<std::remove_const_t<M>, RequestDaily> {}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, SubmitScore> {
    // A submission without a ticket decodes, so its handler has to expect that case. The score may
    // be any 64-bit integer; no range is set here.
    v.Text("ticket", m.ticket, kMaxTicketBytes, Need::Optional);
    v.Int64("score", m.score);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, TicketIssued> {
    v.Text("board", m.board, kMaxBoardBytes, Need::Required);
    v.Text("ticket", m.ticket, kMaxTicketBytes, Need::Required);
    v.Text("seed", m.seed, kMaxSeedBytes, Need::Required);
    v.Int64("expires", m.expiresMs);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, BoardEntry> {
    v.Int64("rank", m.rank);
    v.Text("name", m.name, kMaxNameBytes, Need::Required);
    v.Int64("score", m.score);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, BoardStanding> {
    v.Text("board", m.board, kMaxBoardBytes, Need::Required);
    v.Int64("count", m.count);
    v.List("top", m.top, kMaxBoardTop);
    v.Int64("rank", m.rank);
    v.Int64("score", m.score);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, DailyBoard> {
    v.Text("board", m.board, kMaxBoardBytes, Need::Required);
    v.Text("mode", m.mode, kMaxBoardBytes, Need::Required);
    // Both nested objects must be present with all their required fields, though empty strings and
    // zeros satisfy the Reader.
    v.Object("ticket", m.ticket);
    v.Flag("played", m.isPlayed);
    v.Object("standing", m.standing);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, DailyChallenge> {
    v.Text("day", m.day, kMaxBoardBytes, Need::Required);
    v.List("boards", m.boards, kMaxDailyBoards);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, ScoreAccepted> {
    v.Text("ticket", m.ticket, kMaxTicketBytes, Need::Required);
    v.Text("board", m.board, kMaxBoardBytes, Need::Required);
    v.Int64("score", m.score);
    v.Int64("rank", m.rank);
    v.Flag("best", m.isBest);
}
template <class V, class M>
void Fields(V& v, M& m) requires std::is_same_v<std::remove_const_t<M>, ScoreRefused> {
    v.Text("ticket", m.ticket, kMaxTicketBytes, Need::Optional);
    v.Text("reason", m.reason, kMaxDetailBytes, Need::Required);
    v.Text("detail", m.detail, kMaxDetailBytes, Need::Optional);
}

// Writes a message's fields into a JSON object. Each message lists its fields once, in
// Fields() above, for this writer and for the Reader alike.
class Writer {
  public:
    explicit Writer(json& object) : out(object) {}

    // Limits are not applied when writing: the unnamed parameters are there so that Fields() can
    // call Writer and Reader alike. An overlong text is written in full and refused by the Reader
    // at the other end.
    void Text(const char* key, const std::string& value, size_t, Need need) {
        // This makes absent and empty the same on the wire for an optional text; a required one is
        // written even when empty.
        if (need == Need::Optional && value.empty())
            return;
        out[key] = value;
    }
    void Int(const char* key, int32_t value, int32_t, int32_t) { out[key] = value; }
    void Int64(const char* key, int64_t value) { out[key] = value; }
    // JSON has no NaN or infinity. The library would write null, which Reader::Number refuses, so
    // the whole message would be lost over one number.
    void Number(const char* key, double value) { out[key] = std::isfinite(value) ? value : 0.0; }
    void Flag(const char* key, bool value) { out[key] = value; }
    void Level(const char* key, RoomLevel value) { out[key] = std::string(RoomLevelName(value)); }
    void Phase(const char* key, RoomPhase value) {
        out[key] = std::string(kPhases[static_cast<size_t>(value)]);
    }
    void Code(const char* key, ErrorCode value) { out[key] = std::string(ErrorCodeName(value)); }
    void Icons(const char* key, const std::vector<int32_t>& values, size_t, int32_t, int32_t) {
        out[key] = values;
    }
    template <class Item>
    void Object(const char* key, const Item& item) {
        json element = json::object();
        // The inner Writer refers to element, so element may be moved into the parent only after
        // Fields() has finished.
        Writer inner(element);
        Fields(inner, item);
        out[key] = std::move(element);
    }
    template <class Item>
    void List(const char* key, const std::vector<Item>& items, size_t) {
        // An explicit array keeps an empty list as []; a default json value would be null and fail
        // the Reader's is_array check.
        json list = json::array();
        for (const Item& item : items) {
            json element = json::object();
            Writer inner(element);
            Fields(inner, item);
            list.push_back(std::move(element));
        }
        out[key] = std::move(list);
    }

  private:
    json& out;
};

// Reads and checks a message's fields from a JSON object; the first fault names its field.
class Reader {
  public:
    explicit Reader(const json& object) : in(object) {}

    // There is no separate flag: an empty detail means no fault so far, so Fail() must be given a
    // non-empty key.
    bool IsValid() const { return detail.empty(); }
    const std::string& Detail() const { return detail; }

    // Need concerns presence only: a null or a number is a fault even for an optional text, and a
    // required text may be empty. The limit counts bytes, not characters, so a name in a
    // multi-byte script reaches it sooner.
    void Text(const char* key, std::string& value, size_t maxBytes, Need need) {
        const json* field = Find(key, need);
        if (!field)
            return;
        if (!field->is_string() || field->get_ref<const std::string&>().size() > maxBytes)
            return Fail(key);
        value = field->get<std::string>();
    }
    void Int(const char* key, int32_t& value, int32_t min, int32_t max) {
        // Read at 64 bits and narrowed only after the range check. Narrowed first, 4294967297
        // would become 1 and pass as a valid icon.
        int64_t wide = 0;
        if (ReadInteger(key, wide, min, max))
            value = static_cast<int32_t>(wide);
    }
    void Int64(const char* key, int64_t& value) {
        ReadInteger(key, value, std::numeric_limits<int64_t>::min(),
                    std::numeric_limits<int64_t>::max());
    }
    void Number(const char* key, double& value) {
        // Numbers are optional throughout: without the key the member keeps the value it was built
        // with, but a present value of the wrong type is still a fault.
        const json* field = Find(key, Need::Optional);
        if (!field)
            return;
        if (!field->is_number() || !std::isfinite(field->get<double>()))
            return Fail(key);
        value = field->get<double>();
    }
    void Flag(const char* key, bool& value) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        if (!field->is_boolean())
            return Fail(key);
        value = field->get<bool>();
    }
    void Level(const char* key, RoomLevel& value) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        std::optional<RoomLevel> level;
        if (field->is_string())
            level = ParseRoomLevel(field->get_ref<const std::string&>());
        if (!level)
            return Fail(key);
        value = *level;
    }
    void Phase(const char* key, RoomPhase& value) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        // With is_string in the loop condition, a non-string runs no iteration and ends at Fail()
        // like an unknown name. "playing" matches at i = 1 and becomes the phase with value 1.
        for (size_t i = 0; field->is_string() && i < kPhases.size(); ++i) {
            if (kPhases[i] == field->get_ref<const std::string&>()) {
                value = static_cast<RoomPhase>(i);
                return;
            }
        }
        Fail(key);
    }
    void Code(const char* key, ErrorCode& value) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        std::optional<ErrorCode> code;
        if (field->is_string())
            code = ParseErrorCode(field->get_ref<const std::string&>());
        if (!code)
            return Fail(key);
        value = *code;
    }
    void Icons(const char* key, std::vector<int32_t>& values, size_t maxCount, int32_t min,
               int32_t max) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        if (!field->is_array() || field->size() > maxCount)
            return Fail(key);
        // Collected aside and moved in at the end, so a bad item in the middle leaves values
        // untouched rather than half filled.
        std::vector<int32_t> read;
        for (const json& item : *field) {
            if (!IsIntegerIn(item, min, max))
                return Fail(key);
            read.push_back(static_cast<int32_t>(item.get<int64_t>()));
        }
        values = std::move(read);
    }
    template <class Item>
    void Object(const char* key, Item& item) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        if (!field->is_object())
            return Fail(key);
        // The nested object gets its own Reader, hence its own detail, and fills a fresh item; the
        // caller's item changes only once the whole object has proved valid.
        Reader inner(*field);
        Item read{};
        Fields(inner, read);
        if (!inner.IsValid())
            return Fail((std::string(key) + "." + inner.Detail()).c_str());
        item = std::move(read);
    }
    template <class Item>
    void List(const char* key, std::vector<Item>& items, size_t maxCount) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return;
        if (!field->is_array() || field->size() > maxCount)
            return Fail(key);
        std::vector<Item> read;
        for (const json& element : *field) {
            if (!element.is_object())
                return Fail(key);
            Reader inner(element);
            Item item{};
            Fields(inner, item);
            // The path is built up one level at a time and names fields, not the element's
            // position: a seed missing from a ticket in a DailyChallenge arrives as
            // "boards.ticket.seed".
            if (!inner.IsValid())
                return Fail((std::string(key) + "." + inner.Detail()).c_str());
            read.push_back(std::move(item));
        }
        items = std::move(read);
    }

  private:
    // Each field method passes through here. After the first fault this returns nullptr, so the
    // rest of Fields() runs without effect and detail keeps its first entry. Callers treat nullptr
    // alike whether it means a fault or an absent optional: they return and leave the value alone.
    const json* Find(const char* key, Need need) {
        if (!IsValid())
            return nullptr;
        auto it = in.find(key);
        if (it == in.end()) {
            if (need == Need::Required)
                Fail(key);
            return nullptr;
        }
        return &*it;
    }
    // A JSON 3.0 is parsed as a floating-point number and refused, although its value is whole.
    // The unsigned test must come before the conversion: 18446744073709551615 would otherwise
    // arrive as -1 and pass wherever the minimum allows that.
    static bool IsIntegerIn(const json& field, int64_t min, int64_t max) {
        if (!field.is_number_integer())
            return false;
        // Unsigned values above the signed range would wrap on the way to int64_t.
        if (field.is_number_unsigned() &&
            field.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return false;
        const int64_t v = field.get<int64_t>();
        return v >= min && v <= max;
    }
    bool ReadInteger(const char* key, int64_t& value, int64_t min, int64_t max) {
        const json* field = Find(key, Need::Required);
        if (!field)
            return false;
        if (!IsIntegerIn(*field, min, max)) {
            Fail(key);
            return false;
        }
        value = field->get<int64_t>();
        return true;
    }
    void Fail(const std::string& key) {
        if (detail.empty())
            detail = key;
    }

    // Not owned: the parsed object must outlive the Reader and any nested one made from its
    // fields.
    const json& in;
    std::string detail;
};

template <class Variant, size_t N>
std::string EncodeAny(const Variant& message, const std::array<std::string_view, N>& types) {
    json object = json::object();
    // The envelope shares one object with the message's fields, so Fields() must not use the keys
    // "v" and "t", or it would overwrite them.
    object["v"] = kProtocolVersion;
    object["t"] = std::string(types[message.index()]);
    Writer writer(object);
    std::visit([&writer](const auto& m) { Fields(writer, m); }, message);
    // With replace, bytes that are not valid UTF-8 go out as U+FFFD; the library's default handler
    // would throw instead.
    return object.dump(-1, ' ', false, json::error_handler_t::replace);
}

// Reads alternative `index` of the variant from the object.
template <class Variant, size_t I = 0>
void ReadAlternative(size_t index, Reader& reader, std::optional<Variant>& out) {
    if constexpr (I < std::variant_size_v<Variant>) {
        if (index != I)
            return ReadAlternative<Variant, I + 1>(index, reader, out);
        std::variant_alternative_t<I, Variant> m{};
        Fields(reader, m);
        if (reader.IsValid())
            out = Variant(std::in_place_index<I>, std::move(m));
    }
}

template <class Variant, size_t N>
Decoded<Variant> DecodeAny(std::string_view text, size_t maxBytes,
                           const std::array<std::string_view, N>& types) {
    // error starts as Malformed, so the faults of form below set only detail. It keeps that value
    // on success too, so callers must ask IsValid() before reading error.
    Decoded<Variant> decoded;
    if (text.size() > maxBytes) {
        decoded.error = ErrorCode::TooLarge;
        return decoded;
    }
    // The last argument turns exceptions off: text that does not parse comes back as a discarded
    // value.
    const json object = json::parse(text.begin(), text.end(), nullptr, false);
    if (object.is_discarded() || !object.is_object()) {
        decoded.detail = "not a JSON object";
        return decoded;
    }
    // Read before the version check, so that an answer to a wrong version can still name the
    // request. A missing or non-string "t" is reported only after the version has passed.
    auto type = object.find("t");
    if (type != object.end() && type->is_string())
        decoded.type = type->get<std::string>();
    auto version = object.find("v");
    if (version == object.end() || !version->is_number_integer()) {
        decoded.detail = "v";
        return decoded;
    }
    if (version->get<int64_t>() != kProtocolVersion) {
        decoded.error = ErrorCode::Version;
        return decoded;
    }
    if (type == object.end() || !type->is_string()) {
        decoded.detail = "t";
        return decoded;
    }
    size_t index = N;
    for (size_t i = 0; i < N; ++i) {
        if (types[i] == decoded.type)
            index = i;
    }
    if (index == N) {
        decoded.error = ErrorCode::UnknownType;
        return decoded;
    }
    // A hello's id is an ordinary field, read by Fields(). For the other types a present id is
    // checked for form and length and passed on in claimedId; comparing it with the connection's
    // player is left to the caller.
    if (decoded.type != "hello") {
        auto id = object.find("id");
        if (id != object.end()) {
            if (!id->is_string() || id->get_ref<const std::string&>().size() > kMaxIdBytes) {
                decoded.detail = "id";
                return decoded;
            }
            decoded.claimedId = id->get<std::string>();
        }
    }
    // A touch with centre 3 and icon 60 fails at "icon", since kMaxIcon is 57: "at" is then
    // skipped, message stays empty, error is still Malformed and detail says "icon". Keys that
    // Fields() does not ask for are ignored.
    Reader reader(object);
    ReadAlternative<Variant>(index, reader, decoded.message);
    decoded.detail = reader.Detail();
    return decoded;
}

}  // namespace

std::string MessageCodec::Encode(const ClientMessage& message) {
    return EncodeAny(message, kClientTypes);
}

std::string MessageCodec::Encode(const ServerMessage& message) {
    return EncodeAny(message, kServerTypes);
}

Decoded<ClientMessage> MessageCodec::DecodeClient(std::string_view text) {
    return DecodeAny<ClientMessage>(text, kMaxClientMessageBytes, kClientTypes);
}

Decoded<ServerMessage> MessageCodec::DecodeServer(std::string_view text) {
    return DecodeAny<ServerMessage>(text, kMaxServerMessageBytes, kServerTypes);
}

// The message must hold an alternative: a variant left valueless by an exception has no index
// within the table.
std::string_view MessageCodec::TypeName(const ClientMessage& message) {
    return kClientTypes[message.index()];
}

std::string_view MessageCodec::TypeName(const ServerMessage& message) {
    return kServerTypes[message.index()];
}

}  // namespace om::net
