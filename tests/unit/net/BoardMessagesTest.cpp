// The world boards' part of the protocol: board names, the binary score upload, the refusal
// names, and board requests that do not decode.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "net/BoardName.h"
#include "net/MessageCodec.h"
#include "net/ScoreRefusal.h"
#include "net/ScoreUpload.h"

namespace om::net {
namespace {

// Parsing and printing must give back the same text, so a board has a single spelling.
TEST(BoardName, ReadsEveryBoardAndNothingElse) {
    for (const char* name : {"classic-normal", "classic-hard", "combo-normal", "combo-hard",
                             "daily-classic-2026-11-02", "daily-combo-2027-01-31"}) {
        SCOPED_TRACE(name);
        auto board = BoardName::Parse(name);
        ASSERT_TRUE(board);
        EXPECT_EQ(board->ToString(), name);
    }
    // Classic boards rank the lower score first, combo boards the higher.
    EXPECT_TRUE(BoardName::Parse("classic-hard")->LowerIsBetter());
    EXPECT_FALSE(BoardName::Parse("combo-hard")->LowerIsBetter());
    EXPECT_EQ(BoardName::Parse("daily-combo-2027-01-31")->day, "2027-01-31");
    // The match is exact and covers the whole text: a missing or unknown level, capitals, month
    // 13, a one-digit day, and a trailing letter or space are each refused.
    for (const char* name :
         {"", "classic", "classic-easy", "multi-hard", "Classic-Hard", "daily-classic-2026-13-02",
          "daily-classic-2026-11-2", "daily-multi-2026-11-02", "daily-classic-2026-11-02x",
          "combo-hard "}) {
        EXPECT_FALSE(BoardName::Parse(name)) << '"' << name << '"';
    }
}

TEST(ScoreUpload, CarriesItsTicketAndRecordingAndRefusesWhatIsNotOne) {
    // The length 11 is given because the recording holds a zero byte, where a plain C string would
    // end: 8 letters and 3 control bytes. It shows that the recording travels as raw bytes.
    const ScoreUpload upload{"abc.def", std::string("OMREPLAY\0\1\2", 11)};
    std::string why;
    auto back = ScoreUpload::Decode(upload.Encode(), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->ticket, upload.ticket);
    EXPECT_EQ(back->recording, upload.recording);

    const std::string good = upload.Encode();
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    // Each case spoils one thing. The first 8 bytes are the magic, so substr(8) keeps the rest of
    // a good message. Cutting at 14 leaves 6 bytes after the magic, fewer than the 7 characters of
    // the ticket alone. The last case exceeds the limit by the length of the good message.
    const Case cases[] = {
        {"empty", "", "not a score"},
        {"another magic", "OMSCORE2" + good.substr(8), "not a score"},
        {"no ticket", ScoreUpload{"", "x"}.Encode(), "no ticket"},
        {"a ticket longer than the message", good.substr(0, 14), "no ticket"},
        {"too large", good + std::string(ScoreUpload::kMaxBytes, 'x'), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ScoreUpload::Decode(c.bytes, &why));
        EXPECT_EQ(why, c.why);
    }
    // A score without a recording decodes: the server refuses it as without its replay.
    auto bare = ScoreUpload::Decode(ScoreUpload{"abc", ""}.Encode(), &why);
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->recording.empty());
}

TEST(ScoreRefusal, EveryReasonHasItsOwnName) {
    std::set<std::string_view> names;
    // Relies on Busy being the last value and on the values running from 0 without gaps. Two
    // reasons with the same name would make the set smaller than the count.
    for (int i = 0; i <= static_cast<int>(ScoreRefusal::Busy); ++i)
        names.insert(ScoreRefusalName(static_cast<ScoreRefusal>(i)));
    EXPECT_EQ(names.size(), static_cast<size_t>(ScoreRefusal::Busy) + 1);
    EXPECT_TRUE(ScoreRefusalIsPassing(ScoreRefusal::Busy));
    EXPECT_FALSE(ScoreRefusalIsPassing(ScoreRefusal::Different));
}

// These are sound JSON with a known type, so the error is Malformed and the detail names the
// field: missing, of the wrong type, or too long.
TEST(BoardMessages, RequestsWithBadFieldsAreMalformed) {
    struct Case {
        const char* text;
        const char* detail;
    };
    const Case cases[] = {
        {R"({"v":1,"t":"ticket"})", "board"},
        {R"({"v":1,"t":"ticket","board":7})", "board"},
        {R"({"v":1,"t":"board","board":"a-very-long-board-name-that-no-board-has-at-all"})",
         "board"},
        {R"({"v":1,"t":"score","ticket":"x"})", "score"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Decoded<ClientMessage> d = MessageCodec::DecodeClient(c.text);
        EXPECT_FALSE(d.IsValid());
        EXPECT_EQ(d.error, ErrorCode::Malformed);
        EXPECT_EQ(d.detail, c.detail);
    }
    // A day's board whose ticket lacks its seed names the field inside it.
    const Decoded<ServerMessage> daily = MessageCodec::DecodeServer(
        R"({"v":1,"t":"daily","day":"2026-11-02","boards":[{"board":"b","mode":"classic",)"
        R"("played":false,"ticket":{"board":"b","ticket":"t","expires":1},)"
        R"("standing":{"board":"b","count":0,"top":[],"rank":0,"score":0}}]})");
    EXPECT_FALSE(daily.IsValid());
    // The path joins the field names with dots and leaves out the position in the array.
    EXPECT_EQ(daily.detail, "boards.ticket.seed");
}

}  // namespace
}  // namespace om::net
