// A recording's file format: what goes in comes out, and a file that is not one, is newer,
// damaged or cut short is refused with a reason instead of being half read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/replay/Recording.h"
#include "support/TempDir.h"

namespace om {
namespace {

// Sets the fields of a touch, mouse or back event and leaves text and key at their defaults; typed
// text and edit keys come from InputEvent's own makers.
InputEvent Event(InputEvent::Type type, int64_t id, glm::vec2 at, bool touch, bool pointer) {
    InputEvent e;
    e.type = type;
    e.id = id;
    e.position = at;
    e.touch = touch;
    e.pointer = pointer;
    return e;
}

// A small recording with one of everything a file can hold.
Recording Sample() {
    Recording r;
    r.kind = Recording::Kind::Game;
    // Fills all 64 bits, the top one included, so a seed cut to 32 bits on the way would show.
    r.seed = 0xfedcba9876543210ull;
    r.width = 1080;
    r.height = 1920;
    // Time, unscaled time and frame count. The first has more digits than a float can hold, so the
    // exact comparison later needs it stored as a double.
    r.start = {12.345678901234, 13.5, 741};
    r.SetInfo("mode", "0");
    r.SetInfo("level", "2");
    // One value of each stored type: text, a negative integer and a float. 61.25 is exact in
    // binary.
    StoreSnapshot store;
    store.values.push_back({"Tutorial", PrefStore::StoredValue::Type::String, 0, 0, "TRUE"});
    store.values.push_back({"CurIcon", PrefStore::StoredValue::Type::Int, -3, 0, ""});
    store.values.push_back(
        {"Classic_Hard_BestTime", PrefStore::StoredValue::Type::Float, 0, 61.25f, ""});
    store.scores.push_back({"board", "Ann", 77});
    r.store = store;
    r.bStoreOpenAtStart = true;
    Recording::Frame first;
    // Only a ScreenSize change has a width and height here; the other kinds carry zeros.
    first.changes = {{FrameChange::Kind::ScreenSize, 720, 1280},
                     {FrameChange::Kind::OpenPrefs, 0, 0}};
    first.unscaledDelta = 1.0 / 60;
    first.events = {Event(InputEvent::Type::Down, -1, {10.5f, 20.25f}, true, true),
                    Event(InputEvent::Type::Back, -1, {0, 0}, false, false)};
    Recording::Frame second;
    second.unscaledDelta = 1.0 / 60;  // the same step as before: not written again
    Recording::Frame third;
    third.changes = {{FrameChange::Kind::Pause, 0, 0}, {FrameChange::Kind::Resume, 0, 0}};
    third.unscaledDelta = 0.0171234;
    // This finger is not the pointer, unlike the events of the first frame, so both settings of
    // the flag make the trip. The ë in the typed text takes more than one byte in UTF-8, which
    // tests that the text is kept by its bytes.
    third.events = {Event(InputEvent::Type::Move, 7, {1.f, 2.f}, true, false),
                    Event(InputEvent::Type::Up, 7, {3.f, 4.f}, true, false),
                    InputEvent::Typed("Zoë"), InputEvent::Edit(EditKey::Backspace)};
    r.frames = {first, second, third};
    r.notes = {{3, "result 0 2 30 27 5 0 42f6b852"}};
    return r;
}

TEST(Recording, EveryFieldReadsBackAsItWasWritten) {
    const Recording in = Sample();
    Recording out;
    std::string why;
    // ASSERT, because nothing after it means anything if decoding failed.
    ASSERT_TRUE(Recording::Decode(in.Encode(), out, &why)) << why;
    EXPECT_EQ(out.kind, in.kind);
    EXPECT_EQ(out.seed, in.seed);
    EXPECT_EQ(out.width, 1080);
    EXPECT_EQ(out.height, 1920);
    EXPECT_EQ(out.start.time, in.start.time);
    EXPECT_EQ(out.start.unscaledTime, in.start.unscaledTime);
    EXPECT_EQ(out.start.frameCount, in.start.frameCount);
    EXPECT_EQ(out.info, in.info);
    ASSERT_TRUE(out.store);
    EXPECT_TRUE(out.bStoreOpenAtStart);
    ASSERT_EQ(out.store->values.size(), 3u);
    EXPECT_EQ(out.store->values[0].s, "TRUE");
    EXPECT_EQ(out.store->values[1].i, -3);
    EXPECT_EQ(out.store->values[2].f, 61.25f);
    EXPECT_EQ(out.store->values[2].type, PrefStore::StoredValue::Type::Float);
    ASSERT_EQ(out.store->scores.size(), 1u);
    EXPECT_EQ(out.store->scores[0].player, "Ann");
    EXPECT_EQ(out.store->scores[0].score, 77);
    EXPECT_EQ(out.notes, in.notes);
    ASSERT_EQ(out.frames.size(), 3u);
    // Numbers are compared exactly, without a tolerance, since a replay has to get the very same
    // steps. The sizes are asserted before the inner loops index into both sides.
    for (size_t f = 0; f < 3; ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const Recording::Frame& a = in.frames[f];
        const Recording::Frame& b = out.frames[f];
        EXPECT_EQ(a.unscaledDelta, b.unscaledDelta);
        ASSERT_EQ(a.changes.size(), b.changes.size());
        for (size_t c = 0; c < a.changes.size(); ++c) {
            EXPECT_EQ(a.changes[c].kind, b.changes[c].kind);
            EXPECT_EQ(a.changes[c].width, b.changes[c].width);
            EXPECT_EQ(a.changes[c].height, b.changes[c].height);
        }
        ASSERT_EQ(a.events.size(), b.events.size());
        for (size_t e = 0; e < a.events.size(); ++e) {
            EXPECT_EQ(a.events[e].type, b.events[e].type);
            EXPECT_EQ(a.events[e].id, b.events[e].id);
            EXPECT_EQ(a.events[e].position, b.events[e].position);
            EXPECT_EQ(a.events[e].touch, b.events[e].touch);
            EXPECT_EQ(a.events[e].pointer, b.events[e].pointer);
            EXPECT_EQ(a.events[e].text, b.events[e].text);
            EXPECT_EQ(a.events[e].key, b.events[e].key);
        }
    }
    // A session without a store copy says so.
    Recording bare;
    // An empty recording is valid too: it decodes as a Session, and its store stays unset rather
    // than becoming an empty copy.
    ASSERT_TRUE(Recording::Decode(Recording().Encode(), bare, &why)) << why;
    EXPECT_FALSE(bare.store);
    EXPECT_EQ(bare.kind, Recording::Kind::Session);
}

// Returns the reason Decode gives for refusing the bytes. Bytes that are accepted fail the calling
// test here, and the returned reason is then of no use.
std::string Why(const std::string& bytes) {
    Recording out;
    std::string why;
    EXPECT_FALSE(Recording::Decode(bytes, out, &why));
    return why;
}

TEST(Recording, AFileThatIsNoneOrNewerIsRefusedWithItsReason) {
    std::string newer = Sample().Encode();
    // The version follows the 8 bytes of the magic. A version that is too new has to be reported
    // as such and not as damage, so that the player learns that the game is too old for the file.
    newer[8] = 2;  // the version's low byte
    struct Case {
        const char* what;
        std::string bytes;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a OneMatch recording"},
        {"a picture", "\x89PNG\r\n\x1a\n and the rest of it", "not a OneMatch recording"},
        {"a later version", newer, "a recording of version 2, newer than this game reads (1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Why(c.bytes), c.says);
    }
}

TEST(Recording, EveryCutAndEveryChangedByteIsCaught) {
    const std::string good = Sample().Encode();
    // From 8 bytes on the magic is whole, so the file is known as a recording and the reason must
    // be that it ends early. With less than that there is nothing to know it by, as the empty case
    // above shows.
    for (size_t size = 8; size < good.size(); ++size) {
        SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
        const std::string why = Why(good.substr(0, size));
        EXPECT_NE(why.find("ends early"), std::string::npos) << size << ": " << why;
    }
    // After the magic, the version and the length, which say so themselves.
    for (size_t at = 20; at < good.size(); ++at) {
        // The loop starts at 20 because a changed byte before that spoils the magic, the version
        // or the length, each of which has its own message.
        SCOPED_TRACE("byte " + std::to_string(at) + " changed");
        std::string bad = good;
        // XOR with a value other than zero always changes the byte, so each round really tests a
        // damaged file.
        bad[at] = static_cast<char>(bad[at] ^ 0x41);
        EXPECT_NE(Why(bad).find("damaged"), std::string::npos);
    }
    // Bytes after the end are refused as well: the file has to be exactly as long as it says.
    EXPECT_EQ(Why(good + "x"), "the recording is damaged (its length)");
}

// Sealed with a right checksum, as a forger would send it: the fields themselves are checked.
TEST(Recording, ASealedFileWithImpossibleFieldsIsRefused) {
    struct Case {
        const char* what;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*edit)(Recording&);
        const char* says;
    };
    const Case cases[] = {
        {"a step of NaN", [](Recording& r) { r.frames[2].unscaledDelta = std::nan(""); },
         "a frame step"},
        {"a step back in time", [](Recording& r) { r.frames[2].unscaledDelta = -0.01; },
         "a frame step"},
        {"a step of years", [](Recording& r) { r.frames[2].unscaledDelta = 1e9; }, "a frame step"},
        {"a touch at infinity", [](Recording& r) { r.frames[0].events[0].position.x = INFINITY; },
         "a touch off"},
        {"a flood of touches in one frame",
         [](Recording& r) {
             r.frames[0].events.assign(Recording::kMostEventsPerFrame + 1, r.frames[0].events[0]);
         },
         "input: 257"},
        {"a screen of no size", [](Recording& r) { r.width = 0; }, "its start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Recording r = Sample();
        // The edit comes before Encode, so the checksum is made over the bad value and matches.
        // Only Decode's check of the field itself can refuse the file, and the reason must name
        // that field besides saying damaged.
        c.edit(r);
        const std::string why = Why(r.Encode());
        EXPECT_NE(why.find("damaged"), std::string::npos) << why;
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

TEST(Recording, SavesWholeOrNotAtAllAndLoadsWithTheFileNamed) {
    TempDir dir;
    const std::string path = dir.Path() + "/run.omr";
    std::string why;
    ASSERT_TRUE(Sample().Save(path, &why)) << why;
    Recording back;
    ASSERT_TRUE(Recording::Load(path, back, &why)) << why;
    EXPECT_EQ(back.seed, Sample().seed);
    // Nothing may be left under the .part name once a save has succeeded.
    EXPECT_FALSE(std::filesystem::exists(path + ".part"));

    // Save does not create missing folders; it fails and gives a reason.
    EXPECT_FALSE(Sample().Save(dir.Path() + "/no/such/folder/run.omr", &why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
    EXPECT_FALSE(Recording::Load(dir.Path() + "/missing.omr", back, &why));
    EXPECT_EQ(why, "cannot read " + dir.Path() + "/missing.omr");
    // The unnamed stream is destroyed at the end of this statement, which writes out and closes
    // the file before Load opens it.
    std::ofstream(dir.Path() + "/foreign.omr") << "hello";
    EXPECT_FALSE(Recording::Load(dir.Path() + "/foreign.omr", back, &why));
    // Load puts the path in front of Decode's reason, so the message tells which file was refused.
    EXPECT_EQ(why, dir.Path() + "/foreign.omr: not a OneMatch recording");
}

}  // namespace
}  // namespace om
