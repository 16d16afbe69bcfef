/*
 * Turns the argument list into an AppOptions in two stages. A loop first takes the arguments from
 * left to right and checks each option and its value alone; the checks after it look at the
 * finished options together and refuse combinations that cannot run. The first problem ends the
 * work with false and one line of text, and options read before it stay set in the caller's
 * struct. The help text at the end repeats the defaults and limits in words of its own, so a
 * change to an option has to be made in both places.
 */
#include "app/CommandLine.h"

#include <charconv>

#include "net/RoomCode.h"
#include "platform/net/ServerUrl.h"
#include "platform/scene/Printable.h"

namespace om {

namespace {

// The largest window, and headless frame, a side may have: above every phone and 8K
// screen, and within what SDL's software renderer, which draws every headless frame and
// screenshot, handles with the frame renderer's care for its 32-bit texture coordinates.
// Beyond it a frame soon takes gigabytes (16384x16384 needs 2 GB and 12 s for 30 frames).
constexpr int kLargestWindow = 8192;

// Takes the whole of s as a plain decimal number or fails; spaces, a sign or trailing letters are
// refused. A number too large for T fails as well: 99999999999 does not fit an int, though it fits
// a uint64_t.
template <class T>
bool ToNumber(const std::string& s, T& value) {
    // from_chars would read a minus for the signed types, so the sign is refused here and a frame
    // count or window side cannot come out negative.
    if (s.empty() || s[0] == '-' || s[0] == '+')
        return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops without an error at the first character it cannot use, so "12px" gives 12
    // with end at the p. Only the test on end turns that into a failure.
    return ec == std::errc() && end == s.data() + s.size();
}

// Splits at the first small x, so "540x960" gives 540 and 960, while "540x960x2" fails because
// "960x2" is not a number. Zero on either side is refused. The width may already be written when
// the height fails, so a caller must not use either value after false.
bool ToSize(const std::string& s, int& width, int& height) {
    size_t x = s.find('x');
    if (x == std::string::npos)
        return false;
    // With the x at the very end, as in "540x", substr starts at the string's length, which is
    // allowed and gives an empty string that ToNumber refuses.
    return ToNumber(s.substr(0, x), width) && ToNumber(s.substr(x + 1), height) && width > 0 &&
           height > 0;
}

// An argument as an error line shows it: its start, with control bytes written out, so that
// the error stays one line.
std::string Shown(const std::string& arg) {
    return Printable(arg, 64);
}

// The comparison of lengths is strict, so a bare ".png" with no name before it does not count.
// Case matters too: "shot.PNG" is refused.
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// Fields that no argument names keep what the caller put in o, normally the defaults of
// AppOptions. An option given twice is read twice, and the later value stands.
bool ParseCommandLine(const std::vector<std::string>& args, AppOptions& o, std::string* error) {
    // Every refusal leaves through here, so error may be null when the caller only wants to know
    // whether the arguments were good.
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value of an option that takes one.
        auto value = [&](std::string& out) {
            // The next argument is taken as the value whatever it looks like, even with a dash in
            // front. False means that the list has ended.
            if (i + 1 >= args.size())
                return false;
            // Moving i on here keeps the loop from reading the value again as an option. The
            // reference arg still names the option, since args itself does not change.
            out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--data-dir") {
            if (!value(v) || v.empty())
                return fail("--data-dir needs a folder");
            o.dataDir = v;
        } else if (arg == "--assets") {
            if (!value(v) || v.empty())
                return fail("--assets needs a folder");
            o.assetDir = v;
        } else if (arg == "--seed") {
            // The full range of 64 bits is allowed, 0 included. Because o.seed is an optional, a
            // seed of 0 stays different from no seed at all.
            uint64_t seed = 0;
            if (!value(v) || !ToNumber(v, seed))
                return fail("--seed needs a whole number");
            o.seed = seed;
        } else if (arg == "--window") {
            // Both sides go into locals first, so o keeps its old size unless the pair is complete
            // and within the limit.
            int width = 0, height = 0;
            if (!value(v) || !ToSize(v, width, height)) {
                return fail("--window needs WIDTHxHEIGHT, such as 540x960");
            }
            // Each side is held to the limit separately: 8192x8192 passes, 8193x100 does not.
            if (width > kLargestWindow || height > kLargestWindow) {
                return fail("--window " + v + " is too large: at most " +
                            std::to_string(kLargestWindow) + " pixels a side");
            }
            o.width = width;
            o.height = height;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--frames") {
            // A count of 0 is accepted and still counts as given, because the later checks ask
            // whether o.frames is set and not what it holds.
            long frames = 0;
            if (!value(v) || !ToNumber(v, frames))
                return fail("--frames needs a frame count");
            o.frames = frames;
        } else if (arg == "--screenshot") {
            if (!value(v) || !EndsWith(v, ".png"))
                return fail("--screenshot needs a FILE.png");
            o.screenshot = v;
        } else if (arg == "--server") {
            std::string why;
            ServerUrl url;
            if (!value(v) || v.empty())
                return fail("--server needs an address, such as ws://127.0.0.1:7000");
            // The parse serves only to report a bad address now, with its reason, before anything
            // starts. The parsed url is dropped and o.server keeps the text as typed.
            if (!ServerUrl::Parse(v, url, &why))
                return fail("--server " + Shown(v) + ": " + why);
            o.server = v;
        } else if (arg == "--room") {
            if (!value(v))
                return fail("--room needs a room code");
            // The normalised code is what goes into o.room, while the error line shows what was
            // typed.
            std::optional<std::string> code = net::RoomCode::Normalise(v);
            if (!code)
                return fail("--room " + Shown(v) + " is not a room code (five letters)");
            o.room = *code;
        } else if (arg == "--automation") {
            o.automation = true;
        } else if (arg == "--print-deck") {
            if (!value(v) || v.empty())
                return fail("--print-deck needs a theme's name");
            o.printDeck = v;
        } else if (arg == "--level") {
            // Only all capitals or all small letters pass, so "Hard" is refused. The deck command
            // that reads this later takes an unknown word for EASY, so this test is what keeps a
            // typing mistake from printing the wrong level.
            if (!value(v) || (v != "EASY" && v != "NORMAL" && v != "HARD" && v != "easy" &&
                              v != "normal" && v != "hard"))
                return fail("--level needs EASY, NORMAL or HARD");
            o.level = v;
        } else if (arg == "--paper") {
            if (!value(v) ||
                (v != "a4" && v != "letter" && v != "A4" && v != "Letter" && v != "LETTER"))
                return fail("--paper needs a4 or letter");
            o.paper = v;
        } else if (arg == "--out") {
            if (!value(v) || !EndsWith(v, ".pdf"))
                return fail("--out needs a FILE.pdf");
            o.out = v;
        } else if (arg == "--import-pictures") {
            if (!value(v) || v.empty())
                return fail("--import-pictures needs a folder");
            o.importPictures = v;
        } else if (arg == "--deck") {
            if (!value(v) || v.empty())
                return fail("--deck needs a deck's name");
            o.deckName = v;
        } else if (arg == "--record") {
            if (!value(v) || v.empty())
                return fail("--record needs a FILE to write the recording to");
            o.recordPath = v;
        } else if (arg == "--replay") {
            if (!value(v) || v.empty())
                return fail("--replay needs a recording FILE");
            o.replayPath = v;
        } else if (arg == "--version") {
            o.showVersion = true;
        } else if (arg == "--help" || arg == "-h") {
            // The two branches after this one catch what no option matched, so a new option has to
            // be tested above them.
            o.showHelp = true;
        } else if (arg.rfind("-", 0) == 0) {
            // rfind with position 0 looks only at the start of the argument. A lone "-" therefore
            // ends here as an unknown option, and an empty argument falls through to the next
            // branch.
            return fail("unknown option " + Shown(arg));
        } else {
            return fail("unexpected argument " + Shown(arg));
        }
    }
    // Asking for help or the version skips the checks on combinations, so "--help --frames 5" is
    // fine. A bad argument has already failed in the loop, even when it stands after --help.
    if (o.showHelp || o.showVersion)
        return true;
    if (!o.printDeck.empty() && !o.importPictures.empty())
        return fail("--print-deck and --import-pictures go one at a time");
    // A print has no default for its level or its file, so both must be named. Paper is not
    // checked here because it starts as a4.
    if (!o.printDeck.empty()) {
        if (o.level.empty())
            return fail("--print-deck needs --level EASY, NORMAL or HARD");
        if (o.out.empty())
            return fail("--print-deck needs --out FILE.pdf");
    } else if (!o.level.empty() || !o.out.empty()) {
        // Without --print-deck these two would be silently ignored, so they are refused. When both
        // were given, the line names --level.
        return fail(std::string(o.level.empty() ? "--out" : "--level") + " goes with --print-deck");
    }
    if (!o.deckName.empty() && o.importPictures.empty())
        return fail("--deck goes with --import-pictures");
    // The deck commands end before any engine is made, so options that steer a run are refused
    // instead of being dropped. --seed is let through, since printing uses it.
    if (!o.printDeck.empty() || !o.importPictures.empty()) {
        if (o.headless || o.automation || !o.screenshot.empty() || o.frames || o.fullscreen ||
            !o.recordPath.empty() || !o.replayPath.empty())
            return fail("--print-deck and --import-pictures run without the game");
        // The checks below concern only a run of the game, and the options they look at have just
        // been found unset.
        return true;
    }
    // A replay takes from its file what these options would set, and a second source would make it
    // differ from the recorded run. --headless stays allowed, as does --screenshot together with
    // it.
    if (!o.replayPath.empty()) {
        // The recording holds its own seed, screen, input and length.
        if (!o.recordPath.empty())
            return fail("--replay cannot be recorded again with --record");
        if (o.seed)
            return fail("--replay plays with the recording's own seed; leave out --seed");
        if (o.automation)
            return fail("--replay plays the recording's own input; leave out --automation");
        if (o.frames)
            return fail("--replay ends with its recording; leave out --frames");
        if (o.fullscreen)
            return fail("--replay plays at the recording's own size; leave out --fullscreen");
    }
    if (!o.headless) {
        if (o.frames)
            return fail("--frames needs --headless");
        if (!o.screenshot.empty())
            return fail("--screenshot needs --headless");
    } else {
        if (o.fullscreen)
            return fail("--fullscreen needs a window, not --headless");
        // A headless run has no window to close, so something else must end it: a frame count, the
        // commands of --automation or the end of a recording. Plain --headless would have none of
        // these.
        if (!o.frames && !o.automation && o.replayPath.empty())
            return fail("--headless needs --frames N");
    }
    return true;
}

// The text is fixed: 540x960 and 8192 are typed in here and do not follow AppOptions or
// kLargestWindow. It ends with a line break, so it can be printed as it is.
std::string UsageText() {
    return "usage: onematch [--data-dir DIR] [--assets DIR] [--seed N] [--window WxH] "
           "[--fullscreen]\n"
           "                [--headless --frames N [--screenshot FILE.png]] [--automation]\n"
           "                [--record FILE | --replay FILE]\n"
           "                [--print-deck THEME --level L [--paper P] --out FILE.pdf]\n"
           "                [--import-pictures DIR [--deck NAME]] [--server URL] [--room CODE]\n"
           "                [--version] [--help]\n"
           "\n"
           "  --data-dir DIR        where settings and records are kept (default: the user's\n"
           "                        preference folder)\n"
           "  --assets DIR          the asset folder (default: assets next to the binary,\n"
           "                        else ../share/onematch from it)\n"
           "  --seed N              seed the random numbers, to replay a game exactly\n"
           "  --window WxH          window size (default 540x960, at most 8192 a side)\n"
           "  --fullscreen          fill the screen\n"
           "  --headless            run without a window or sound, at 60 frames a second of\n"
           "                        game time, as fast as possible\n"
           "  --frames N            with --headless: stop after N frames\n"
           "  --screenshot FILE.png with --headless: save the last frame\n"
           "  --automation          read test commands from standard input (\"list\", \"tap\n"
           "                        PATH\", ...); answers go to standard output; headless,\n"
           "                        frames run only when a command asks for them\n"
           "  --server URL          the game server for online play (ws://HOST:PORT; default:\n"
           "                        the environment's ONEMATCH_SERVER)\n"
           "  --room CODE           go straight into that online room after the title\n"
           "  --record FILE         write the run's input (seed, frame steps, touches) to FILE,\n"
           "                        beside any other option\n"
           "  --replay FILE         play a recording again, frame for frame, in the window or\n"
           "                        --headless, with a store of its own (in memory, or in a\n"
           "                        new --data-dir), and check each game's result\n"
           "  --print-deck THEME    write THEME's deck (a theme's title or your deck's name)\n"
           "                        as a PDF to cut out and play, with --level EASY|NORMAL|HARD,\n"
           "                        --paper a4|letter (default a4) and --out FILE.pdf\n"
           "  --import-pictures DIR make a deck of the pictures in DIR (PNG, JPEG, GIF, BMP),\n"
           "                        named after DIR or --deck NAME; an existing deck of that\n"
           "                        name takes them after its own\n"
           "  --version             print the version\n"
           "  --help                print this help\n";
}

}  // namespace om
