/*
 * Pins down the JSON protocol between client and server from both ends. Sample messages go through
 * Encode and back through DecodeClient or DecodeServer and must compare equal; a few exact strings
 * fix the wire form; and tables of bad input fix which error and which field a refusal reports. A
 * Decoded result carries either a message or an error with its detail, so the tests check IsValid
 * before they read the message.
 */
#include "net/MessageCodec.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "net/Protocol.h"

namespace om::net {
namespace {

// One message of every type, with every field away from its default, so a field that the
// writer drops or the reader misreads shows as a difference after the round trip.
std::vector<ClientMessage> EveryClientMessage() {
    // Hello appears twice, filled and empty, because its empty fields are left off the wire and
    // must come back as empty. Icon 57 is the highest accepted; the refusal table below tries 58.
    return {Hello{"p1d", "s3cret", "Ann"},
            Hello{},
            SetName{"Bo"},
            CreateRoom{RoomLevel::HARD},
            JoinRoom{"ACDEF"},
            RejoinRoom{"QRTUV"},
            LeaveRoom{},
            StartGame{},
            TouchIcon{12, 57, 1234.5},
            Ping{7, 99.25},
            RequestTicket{"classic-hard"},
            RequestDaily{},
            RequestBoard{"daily-combo-2026-11-02"},
            SubmitScore{"t1.sig", 61234}};
}

std::vector<ServerMessage> EveryServerMessage() {
    // Some types appear twice to cover their empty forms: a Welcome without a secret, a Take with
    // no cards left, a standing with no entries. The quoted 18446744073709551615 is 2^64 - 1; as
    // text it passes unrounded, which a double could not do.
    return {
        Welcome{"p1d", "s3cret", "Ann"},
        Welcome{"p1d", "", "Ann"},
        Named{"Bo"},
        RoomState{"ACDEF",
                  RoomLevel::NORMAL,
                  RoomPhase::Playing,
                  1,
                  {Seat{0, "Ann", 3, true, true, false}, Seat{1, "Bo", 2, false, false, true}}},
        Deal{2, {1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, 19, {1, 1}},
        Take{1, 3, {4, 5, 6, 7, 8}, {1, 2, 3, 4, 5}, 18, {1, 2}, 500, 77.5},
        Take{0, 21, {}, {}, 0, {11, 10}, 500, 0},
        Lock{1, 1000, 12.0},
        PlayerDropped{2, 30000},
        PlayerBack{2},
        PlayerOut{3},
        Result{{Rank{1, 1, "Bo", 12, false}, Rank{2, 0, "Ann", 9, true}}},
        Left{},
        RoomClosed{"idle"},
        Error{ErrorCode::Locked, "touch", "for 300 ms"},
        Redirect{"ws://10.0.0.2:7000/", "ACDEF"},
        Shutdown{"stopping"},
        Pong{7, 99.25},
        TicketIssued{"combo-hard", "t1.sig", "18446744073709551615", 1798837727000},
        BoardStanding{"classic-hard", 2, {{1, "Ann", 61234}, {2, "Bo", 70000}}, 2, 70000},
        BoardStanding{"classic-normal", 0, {}, 0, 0},
        DailyChallenge{
            "2026-11-02",
            {DailyBoard{"daily-classic-2026-11-02",
                        "classic",
                        {"daily-classic-2026-11-02", "t2.sig", "42", 1798900000000},
                        true,
                        {"daily-classic-2026-11-02", 5, {{1, "Ann", 50000}}, 3, 52000}}}},
        ScoreAccepted{"t1.sig", "combo-hard", 31, 4, true},
        ScoreRefused{"t1.sig", "different", "the game came to 30"},
    };
}

TEST(MessageCodecTest, EveryMessageSurvivesTheRoundTrip) {
    for (const ClientMessage& message : EveryClientMessage()) {
        const std::string wire = MessageCodec::Encode(message);
        const Decoded<ClientMessage> decoded = MessageCodec::DecodeClient(wire);
        // Must be fatal: the next line dereferences the message, which a refused text does not
        // have.
        ASSERT_TRUE(decoded.IsValid()) << wire << ": " << decoded.detail;
        EXPECT_TRUE(*decoded.message == message) << wire;
        EXPECT_EQ(decoded.type, MessageCodec::TypeName(message));
    }
    for (const ServerMessage& message : EveryServerMessage()) {
        const std::string wire = MessageCodec::Encode(message);
        // DecodeServer refuses anything longer than this limit, so the writer has to stay within
        // it.
        EXPECT_LE(wire.size(), kMaxServerMessageBytes);
        const Decoded<ServerMessage> decoded = MessageCodec::DecodeServer(wire);
        ASSERT_TRUE(decoded.IsValid()) << wire << ": " << decoded.detail;
        EXPECT_TRUE(*decoded.message == message) << wire;
    }
}

// The documented wire form, so that a change of it is a decision and not an accident.
TEST(MessageCodecTest, WireFormIsTheDocumentedOne) {
    // The whole string is compared, so the order of keys counts: they are written alphabetically,
    // with "t" and "v" among the fields.
    EXPECT_EQ(MessageCodec::Encode(TouchIcon{3, 17, 1234.5}),
              R"({"at":1234.5,"centre":3,"icon":17,"t":"touch","v":1})");
    // Empty text fields are not written at all, which leaves only the type and the version. The
    // empty detail of the Error below is dropped in the same way.
    EXPECT_EQ(MessageCodec::Encode(Hello{}), R"({"t":"hello","v":1})");
    EXPECT_EQ(MessageCodec::Encode(Error{ErrorCode::NoRoom, "join", ""}),
              R"({"code":"no_room","request":"join","t":"error","v":1})");
    // The reader is looser than the writer: keys may come in another order, and an unknown one
    // such as "extra" is ignored.
    const Decoded<ClientMessage> typed =
        MessageCodec::DecodeClient(R"({"v":1,"t":"create","level":"NORMAL","extra":[1,2]})");
    ASSERT_TRUE(typed.IsValid());
    EXPECT_EQ(std::get<CreateRoom>(*typed.message).level, RoomLevel::NORMAL);
}

TEST(MessageCodecTest, EveryErrorCodeHasItsOwnName) {
    std::set<std::string_view> names;
    // Busy has to stay the last code and the values have to run from 0 without gaps; a code added
    // after it would not be tested.
    for (int i = 0; i <= static_cast<int>(ErrorCode::Busy); ++i) {
        const auto code = static_cast<ErrorCode>(i);
        names.insert(ErrorCodeName(code));
        // Names must also parse back to their code, since a client receives the name and not the
        // number.
        EXPECT_EQ(ParseErrorCode(ErrorCodeName(code)), code) << ErrorCodeName(code);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(ErrorCode::Busy) + 1);
}

struct BadCase {
    const char* what;
    // A std::string, because some cases are put together at run time with a long filler.
    std::string text;
    ErrorCode error;
    const char* detail;  // the field named, "" when none is
};

TEST(MessageCodecTest, RefusesWhatIsNotAValidRequest) {
    // The order of the checks shows in the errors: size, then JSON, then version, then type, then
    // fields. A name of 300 letters makes a message of 328 bytes and is refused as a field, while
    // 1100 letters make 1128 bytes and are refused as too large. 1e999 does not fit a double, so
    // the parser fails before "at" is looked at. In the UTF-8 case C3 announces a second byte that
    // 28 cannot be; it is no raw string because the escapes must be turned into bytes.
    const std::vector<BadCase> cases = {
        {"empty", "", ErrorCode::Malformed, "not a JSON object"},
        {"not JSON", "hello", ErrorCode::Malformed, "not a JSON object"},
        {"cut short", R"({"v":1,"t":"ping")", ErrorCode::Malformed, "not a JSON object"},
        {"an array", R"([{"v":1,"t":"leave"}])", ErrorCode::Malformed, "not a JSON object"},
        {"no version", R"({"t":"leave"})", ErrorCode::Malformed, "v"},
        {"version as text", R"({"v":"1","t":"leave"})", ErrorCode::Malformed, "v"},
        {"another version", R"({"v":2,"t":"leave"})", ErrorCode::Version, ""},
        {"no type", R"({"v":1})", ErrorCode::Malformed, "t"},
        {"unknown type", R"({"v":1,"t":"win"})", ErrorCode::UnknownType, ""},
        {"server's type", R"({"v":1,"t":"take"})", ErrorCode::UnknownType, ""},
        {"icon as text", R"({"v":1,"t":"touch","centre":2,"icon":"5"})", ErrorCode::Malformed,
         "icon"},
        {"icon 0", R"({"v":1,"t":"touch","centre":2,"icon":0})", ErrorCode::Malformed, "icon"},
        {"icon 58", R"({"v":1,"t":"touch","centre":2,"icon":58})", ErrorCode::Malformed, "icon"},
        {"icon 5.5", R"({"v":1,"t":"touch","centre":2,"icon":5.5})", ErrorCode::Malformed, "icon"},
        {"huge centre", R"({"v":1,"t":"touch","centre":18446744073709551615,"icon":5})",
         ErrorCode::Malformed, "centre"},
        {"negative centre", R"({"v":1,"t":"touch","centre":-1,"icon":5})", ErrorCode::Malformed,
         "centre"},
        {"no icon", R"({"v":1,"t":"touch","centre":2})", ErrorCode::Malformed, "icon"},
        {"time as text", R"({"v":1,"t":"touch","centre":2,"icon":5,"at":"now"})",
         ErrorCode::Malformed, "at"},
        {"time out of range", R"({"v":1,"t":"ping","n":1,"at":1e999})", ErrorCode::Malformed,
         "not a JSON object"},
        {"no level", R"({"v":1,"t":"create"})", ErrorCode::Malformed, "level"},
        {"tutorial level", R"({"v":1,"t":"create","level":"TUTORIAL"})", ErrorCode::Malformed,
         "level"},
        {"code as number", R"({"v":1,"t":"join","code":12345})", ErrorCode::Malformed, "code"},
        {"long code", R"({"v":1,"t":"join","code":"AAAAAAAAAAAAAAAAA"})", ErrorCode::Malformed,
         "code"},
        {"name too long", R"({"v":1,"t":"name","name":")" + std::string(300, 'a') + "\"}",
         ErrorCode::Malformed, "name"},
        {"id as number", R"({"v":1,"t":"leave","id":5})", ErrorCode::Malformed, "id"},
        {"bad UTF-8", "{\"v\":1,\"t\":\"name\",\"name\":\"\xC3\x28\"}", ErrorCode::Malformed,
         "not a JSON object"},
        {"oversize", R"({"v":1,"t":"name","name":")" + std::string(1100, 'a') + "\"}",
         ErrorCode::TooLarge, ""},
    };
    for (const BadCase& c : cases) {
        const Decoded<ClientMessage> decoded = MessageCodec::DecodeClient(c.text);
        EXPECT_FALSE(decoded.IsValid()) << c.what;
        // Error and detail are both compared, so a text refused for the wrong reason fails too.
        EXPECT_EQ(decoded.error, c.error) << c.what;
        EXPECT_EQ(decoded.detail, c.detail) << c.what;
    }
}

TEST(MessageCodecTest, KeepsWhatItCouldReadForTheAnswer) {
    const Decoded<ClientMessage> spoof =
        MessageCodec::DecodeClient(R"({"v":1,"t":"touch","id":"other","centre":2,"icon":5})");
    ASSERT_TRUE(spoof.IsValid());
    // A foreign id does not make the message invalid. The codec only reports it, and the caller
    // has to compare it with the real sender.
    EXPECT_EQ(spoof.claimedId, "other");
    const Decoded<ClientMessage> bad = MessageCodec::DecodeClient(R"({"v":1,"t":"touch"})");
    // The fields are missing, yet the type is kept, so that an error answer can name the request
    // it refers to.
    EXPECT_EQ(bad.type, "touch");
    // A hello's id is its claim, checked with its secret, not a second one.
    const Decoded<ClientMessage> hello =
        MessageCodec::DecodeClient(R"({"v":1,"t":"hello","id":"me","secret":"x"})");
    ASSERT_TRUE(hello.IsValid());
    // Empty here, so a caller that compares claimedId with the sender does not trip over a hello.
    EXPECT_EQ(hello.claimedId, "");
    EXPECT_EQ(std::get<Hello>(*hello.message).id, "me");
}

TEST(MessageCodecTest, ServerMessagesAreCheckedToo) {
    EXPECT_FALSE(MessageCodec::DecodeServer(R"({"v":1,"t":"take","seat":9})").IsValid());
    EXPECT_FALSE(MessageCodec::DecodeServer(R"({"v":1,"t":"error","code":"oops"})").IsValid());
    // The one entry has every field but "out", and the detail gives the path to it, list name
    // first.
    const Decoded<ServerMessage> nested = MessageCodec::DecodeServer(
        R"({"v":1,"t":"result","ranking":[{"rank":1,"seat":0,"name":"A","cards":3}]})");
    EXPECT_FALSE(nested.IsValid());
    EXPECT_EQ(nested.detail, "ranking.out");
    // One byte over the limit. Spaces are not a JSON object either, so TooLarge shows that the
    // size is checked before parsing.
    EXPECT_EQ(MessageCodec::DecodeServer(std::string(kMaxServerMessageBytes + 1, ' ')).error,
              ErrorCode::TooLarge);
}

}  // namespace
}  // namespace om::net
