/*
 * Checks ParseCommandLine with two tables: argument lists it must accept, each with a look at the
 * options they give, and lists it must refuse, each with the exact error text. The lists hold the
 * arguments alone, without the program's name. Every case starts from fresh options and an empty
 * error, so none depends on the one before it. Together the tables fix a limit from both sides,
 * such as a window side of 8192 pixels that is taken and one of 8193 that is refused.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace om {
namespace {

using Args = std::vector<std::string>;

// Some cases here lift a rule of the other table. --headless alone needs --frames, but not when
// --automation or --replay is there to decide the end of the run, and --help lets --frames stand
// without --headless.
TEST(CommandLineTest, AcceptsTheDocumentedForms) {
    struct Case {
        Args args;
        // A lambda without captures converts to this plain function pointer, so a check sees the
        // parsed options and nothing of the test around it.
        void (*check)(const AppOptions&);
    } cases[] = {
        {{},
         [](const AppOptions& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_EQ(o.width, 540);
             EXPECT_EQ(o.height, 960);
             // No seed is told apart from seed 0, which a case below gives explicitly.
             EXPECT_FALSE(o.seed);
             EXPECT_TRUE(o.dataDir.empty());
         }},
        {{"--data-dir", "/tmp/d", "--assets", "/tmp/a", "--seed", "18446744073709551615"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.dataDir, "/tmp/d");
             EXPECT_EQ(o.assetDir, "/tmp/a");
             // This is 2^64 - 1, the largest 64-bit value. The twenty nines in the other table lie
             // past it and are refused instead of wrapping round.
             EXPECT_EQ(o.seed, 18446744073709551615ull);
         }},
        {{"--window", "720x1280", "--fullscreen"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.width, 720);
             EXPECT_EQ(o.height, 1280);
             EXPECT_TRUE(o.fullscreen);
         }},
        {{"--headless", "--frames", "240", "--screenshot", "out.png", "--window", "270x480"},
         [](const AppOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 240);
             EXPECT_EQ(o.screenshot, "out.png");
             EXPECT_EQ(o.width, 270);
         }},
        {{"--frames", "0", "--headless"}, [](const AppOptions& o) { EXPECT_EQ(o.frames, 0); }},
        {{"--window", "8192x8192"},
         [](const AppOptions& o) {
             // Both sides at the limit at once; one pixel more on either side is refused in the
             // other table.
             EXPECT_EQ(o.width, 8192);
             EXPECT_EQ(o.height, 8192);
         }},
        {{"--headless", "--automation"},
         [](const AppOptions& o) {
             EXPECT_TRUE(o.automation);
             EXPECT_FALSE(o.frames) << "runs until quit";
         }},
        {{"--automation"}, [](const AppOptions& o) { EXPECT_TRUE(o.automation); }},
        {{"--seed", "0"}, [](const AppOptions& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--version"}, [](const AppOptions& o) { EXPECT_TRUE(o.showVersion); }},
        {{"--help", "--frames", "3"}, [](const AppOptions& o) { EXPECT_TRUE(o.showHelp); }},
        {{"--headless", "--automation", "--record", "run.omr", "--seed", "4"},
         [](const AppOptions& o) {
             // Recording goes together with automation and a chosen seed, while --replay refuses
             // both, as the recording brings its own.
             EXPECT_EQ(o.recordPath, "run.omr");
             EXPECT_TRUE(o.automation);
         }},
        {{"--replay", "run.omr", "--headless", "--screenshot", "end.png"},
         [](const AppOptions& o) {
             EXPECT_EQ(o.replayPath, "run.omr");
             EXPECT_FALSE(o.frames) << "runs to the recording's end";
         }},
        {{"--replay", "run.omr"}, [](const AppOptions& o) { EXPECT_FALSE(o.headless); }},
        {{"--server", "ws://127.0.0.1:7700", "--room", " qrtuv "},
         [](const AppOptions& o) {
             EXPECT_EQ(o.server, "ws://127.0.0.1:7700");
             // The spaces around the code are dropped and its letters raised, so " qrtuv " becomes
             // "QRTUV".
             EXPECT_EQ(o.room, "QRTUV") << "a room's code in its one spelling";
         }},
    };
    for (const Case& c : cases) {
        // A failed check reports a line inside its lambda; the trace adds the arguments it belongs
        // to.
        SCOPED_TRACE(::testing::PrintToString(c.args));
        AppOptions o;
        std::string error;
        // A refused list ends the test here with the parser's own message, because the options are
        // only worth checking after a success.
        ASSERT_TRUE(ParseCommandLine(c.args, o, &error)) << error;
        c.check(o);
    }
}

// An unknown option is refused even when --help follows it. A number too big to read counts as
// malformed, not as too large: 99999999999x960 gets the message about the form, 8193x960 the one
// about the size.
TEST(CommandLineTest, RejectsWhatIsUnknownMalformedOrContradictory) {
    struct Case {
        // Five letters are not enough for a room code: QRSTU is refused, and S is the only one of
        // its letters that the accepted QRTUV does not have.
        Args args;
        // Compared as a whole, so new wording in the parser must be copied here. Echoed arguments
        // are escaped and cut: a newline shows as \x0a, and of 100 letters 64 stay, followed by
        // three dots.
        std::string error;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"-x"}, "unknown option -x"},
        {{"stray"}, "unexpected argument stray"},
        {{"--seed"}, "--seed needs a whole number"},
        {{"--seed", "-4"}, "--seed needs a whole number"},
        {{"--seed", "12ab"}, "--seed needs a whole number"},
        {{"--seed", "99999999999999999999"}, "--seed needs a whole number"},
        {{"--window", "540"}, "--window needs WIDTHxHEIGHT, such as 540x960"},
        {{"--window", "0x960"}, "--window needs WIDTHxHEIGHT, such as 540x960"},
        {{"--window", "540x960x2"}, "--window needs WIDTHxHEIGHT, such as 540x960"},
        {{"--window", "x960"}, "--window needs WIDTHxHEIGHT, such as 540x960"},
        {{"--window", "99999999999x960"}, "--window needs WIDTHxHEIGHT, such as 540x960"},
        {{"--window", "12000x12000", "--headless", "--frames", "30"},
         "--window 12000x12000 is too large: at most 8192 pixels a side"},
        {{"--window", "8193x960"}, "--window 8193x960 is too large: at most 8192 pixels a side"},
        {{"--window", "540x8193"}, "--window 540x8193 is too large: at most 8192 pixels a side"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--assets", ""}, "--assets needs a folder"},
        {{"--headless", "--frames"}, "--frames needs a frame count"},
        {{"--headless", "--frames", "-1"}, "--frames needs a frame count"},
        {{"--headless", "--frames", "ten"}, "--frames needs a frame count"},
        {{"--headless", "--frames", "1", "--screenshot", "out.jpg"},
         "--screenshot needs a FILE.png"},
        {{"--headless", "--frames", "1", "--screenshot"}, "--screenshot needs a FILE.png"},
        {{"--frames", "10"}, "--frames needs --headless"},
        {{"--screenshot", "a.png"}, "--screenshot needs --headless"},
        {{"--headless"}, "--headless needs --frames N"},
        {{"--headless", "--frames", "5", "--fullscreen"},
         "--fullscreen needs a window, not --headless"},
        {{"--bogus", "--help"}, "unknown option --bogus"},
        {{"--record"}, "--record needs a FILE to write the recording to"},
        {{"--replay", ""}, "--replay needs a recording FILE"},
        {{"--replay", "a.omr", "--record", "b.omr"},
         "--replay cannot be recorded again with --record"},
        {{"--replay", "a.omr", "--seed", "3"},
         "--replay plays with the recording's own seed; leave out --seed"},
        {{"--replay", "a.omr", "--automation"},
         "--replay plays the recording's own input; leave out --automation"},
        {{"--replay", "a.omr", "--headless", "--frames", "9"},
         "--replay ends with its recording; leave out --frames"},
        {{"--replay", "a.omr", "--fullscreen"},
         "--replay plays at the recording's own size; leave out --fullscreen"},
        {{"--replay", "a.omr", "--screenshot", "a.png"}, "--screenshot needs --headless"},
        // Found by the fuzzer: an error that echoes an argument stays one line.
        {{"\n--"}, "unexpected argument \\x0a--"},
        {{"--server"}, "--server needs an address, such as ws://127.0.0.1:7000"},
        {{"--server", "ftp://host"},
         "--server ftp://host: a server address starts with ws://, wss://, http:// or https://"},
        {{"--server", "ws://host:99999"}, "--server ws://host:99999: bad port 99999 (1 to 65535)"},
        {{"--room"}, "--room needs a room code"},
        {{"--room", "QRSTU"}, "--room QRSTU is not a room code (five letters)"},
        {{"--room", "\n"}, "--room \\x0a is not a room code (five letters)"},
        {{"--a\rb\x1b"}, "unknown option --a\\x0db\\x1b"},
        {{std::string(100, 'y')}, "unexpected argument " + std::string(64, 'y') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        AppOptions o;
        std::string error;
        // EXPECT lets the loop go on, so one run shows all the lists that are wrongly accepted or
        // get another message.
        EXPECT_FALSE(ParseCommandLine(c.args, o, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace om
