// onematch --import-pictures on folders of pictures the test makes: a deck of them that plays
// and prints, a twin flagged by name, and files the limits refuse with a line each while the
// rest go in whole.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/sdl/StbPictureCodec.h"
#include "support/GameCommand.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"
#include "themes/PlayerDeckStore.h"
#include "themes/PlayerPictures.h"

namespace om {
namespace {

namespace fs = std::filesystem;

using Outcome = GameCommand;

// The result keeps the exit status, the output and the errors apart: the tests look for the
// summary in out and for the refused files in err.
Outcome Onematch(std::vector<std::string> args) {
    return GameCommand::Run(std::move(args));
}

std::string Output(const std::string& command) {
    return GameCommand::Output(command);
}

std::vector<std::string> Lines(const std::string& text) {
    return GameCommand::Lines(text);
}

// A folder of n distinct pictures named pic01.png and on.
struct Folder {
    // Members are initialised in the order they stand in, and the two paths below are made from
    // this one, so it must come first.
    TempDir temp{"onematch-import"};
    // The name matters: the import calls the new deck after its folder.
    std::string pictures = temp.File("Pets");
    std::string data = temp.File("data");
    // n may be at most 36, the number of colour pairs WriteDistinct has. Only the folder of
    // pictures is created here, not the data folder.
    explicit Folder(int n) {
        fs::create_directories(pictures);
        for (int i = 0; i < n; ++i) {
            char name[32];
            // Two digits make the order by name the same as the order by number, which the
            // expected labels and the files left out depend on.
            std::snprintf(name, sizeof name, "pic%02d.png", i + 1);
            // An ASSERT returns from its function and cannot be used in a constructor, hence
            // EXPECT.
            EXPECT_TRUE(test_pictures::WriteDistinct(pictures + "/" + name, i));
        }
    }
    // Opens the store in the data folder the game was given, so a test reads back what the run
    // saved.
    std::unique_ptr<PlayerDeckStore> Store() const {
        std::string why;
        return PlayerDeckStore::Open(PlayerDeckStore::PathIn(data), &why);
    }
};

TEST(ImportPictures, AFolderOfPicturesBecomesADeckThatPrintsAndTheirTwinIsNamed) {
    // 21 pictures are enough for EASY, and the 10 more named in the message put NORMAL at 31.
    Folder folder(21);
    Outcome run = Onematch({"--data-dir", folder.data, "--import-pictures", folder.pictures});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "onematch: made the deck Pets: 21 pictures added, 21 symbols in all; plays EASY; 10 "
              "more for NORMAL\n");
    EXPECT_EQ(run.err, "");
    // Each picture is its centred square at the print size.
    const auto store = folder.Store();
    const auto symbols = store->Symbols(store->Named("Pets")->id);
    ASSERT_EQ(symbols.size(), 21u);
    Picture stored;
    ASSERT_TRUE(StbPictureCodec(ONEMATCH_TEST_ASSETS).Decode(symbols[0].png, stored, nullptr));
    // The source is 200 x 160, so equal sides show that it was cut and scaled, not stored as it
    // was.
    EXPECT_EQ(stored.width, PlayerPictures::kSide);
    EXPECT_EQ(stored.height, PlayerPictures::kSide);

    const std::string pdf = folder.temp.File("pets.pdf");
    // The deck was made as Pets and is asked for as pets: the case of a name does not matter here.
    run = Onematch({"--data-dir", folder.data, "--print-deck", "pets", "--level", "EASY", "--paper",
                    "letter", "--out", pdf});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(Output("pdfinfo '" + pdf + "'").find("Pages:           5"), std::string::npos);
    // pdfimages gives a picture's transparency a row of its own, marked smask. Leaving those out
    // counts each drawn picture once.
    int icons = 0;
    for (const std::string& line : Lines(Output("pdfimages -list '" + pdf + "'")))
        icons +=
            line.find(" image ") != std::string::npos && line.find(" smask ") == std::string::npos;
    // 105 drawn pictures, which is five for each of the 21 symbols.
    EXPECT_EQ(icons, 21 * 5);

    // The same picture again, under another name: the only pair the check names.
    fs::copy_file(folder.pictures + "/pic07.png", folder.temp.File("again.png"));
    run = Onematch({"--data-dir", folder.data, "--import-pictures", folder.temp.File("again.png")});
    EXPECT_NE(run.status, 0);  // a file, not a folder
    fs::create_directories(folder.temp.File("more"));
    fs::rename(folder.temp.File("again.png"), folder.temp.File("more/again.png"));
    // With --deck the picture joins the deck Pets instead of starting one named after the folder
    // "more", so it is compared with the 21 already there.
    run = Onematch({"--data-dir", folder.data, "--import-pictures", folder.temp.File("more"),
                    "--deck", "Pets"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).back(), "onematch: Look alike: pic07.png and again.png");
}

TEST(ImportPictures, EachFileTheLimitsRefuseGetsItsLineAndTheRestGoInWhole) {
    Folder folder(3);
    const std::string p = folder.pictures;
    std::vector<unsigned char> damaged = test_pictures::Read(p + "/pic01.png");
    // The first half keeps the signature and header, so the file still passes for a PNG and fails
    // only when decoded.
    damaged.resize(damaged.size() / 2);  // cut off in its pixels
    ASSERT_TRUE(test_pictures::Write(p + "/cut.png", damaged));
    ASSERT_TRUE(test_pictures::Write(p + "/empty.png", {}));
    ASSERT_TRUE(test_pictures::Write(p + "/notes.txt", {'h', 'i', '\n'}));
    // 100 megapixels, twice the limit, in a small file: it is the size in pixels that gets it
    // refused.
    ASSERT_TRUE(test_pictures::WriteLarge(p + "/huge.png", 10000, 10000));
    // At 2.4 megapixels this is far below the limit, so it counts among the four added.
    ASSERT_TRUE(test_pictures::WriteDistinct(p + "/wide.png", 20, 2400, 1000));  // scaled
    ASSERT_TRUE(test_pictures::WriteDistinct(p + "/tiny.png", 21, 12, 12));
    const Outcome run = Onematch({"--data-dir", folder.data, "--import-pictures", p});
    // Refused files do not make the run fail as long as others go in.
    ASSERT_EQ(run.status, 0) << run.err;
    // The list is compared whole and in order of file name, so a line about an accepted picture
    // would fail it too.
    EXPECT_EQ(Lines(run.err),
              (std::vector<std::string>{
                  "onematch: cut.png: damaged or unreadable (Corrupt PNG)",
                  "onematch: empty.png: an empty file",
                  "onematch: huge.png: 10000 x 10000 pixels is too large (at most 50 megapixels)",
                  "onematch: notes.txt: not a picture the game reads (PNG, JPEG, GIF or BMP)",
                  "onematch: tiny.png: 12 x 12 pixels is too small (at least 16 a side)"}));
    EXPECT_NE(run.out.find("4 pictures added, 4 symbols in all"), std::string::npos) << run.out;
    const auto store = folder.Store();
    const auto symbols = store->Symbols(store->Named("Pets")->id);
    std::vector<std::string> labels;
    for (const PlayerSymbol& s : symbols)
        labels.push_back(s.label);
    // The labels are the file names, in name order, and nothing of a refused file is stored.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"pic01.png", "pic02.png", "pic03.png", "wide.png"}));
}

TEST(ImportPictures, FilesPastTheLargestDeckAreLeftOutEachWithALine) {
    // 36 pictures here and 24 below make 60, three more than the 57 a deck holds.
    Folder folder(36);
    // The names run from z10 to z33 and sort after the pic files, so z10 to z30 fill the deck (36
    // + 21 = 57) and z31 is the first left out. The colour pairs repeat those of the first 24
    // pictures, which does not keep them out.
    for (int i = 0; i < 24; ++i) {
        EXPECT_TRUE(test_pictures::WriteDistinct(
            folder.pictures + "/z" + std::to_string(10 + i) + ".png", i, 40, 40));
    }
    const Outcome run = Onematch({"--data-dir", folder.data, "--import-pictures", folder.pictures});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> refused = Lines(run.err);
    ASSERT_EQ(refused.size(), 3u);
    EXPECT_EQ(refused[0], "onematch: z31.png: left out, the deck is full (57 symbols)");
    EXPECT_EQ(folder.Store()->Named("Pets")->symbols, 57);
}

TEST(ImportPictures, ADeckTakesAFreeNameBesideABuiltInTheme) {
    Folder folder(2);
    // After this folder.pictures names nothing, so the run is given the new path.
    fs::rename(folder.pictures, folder.temp.File("Food"));
    const Outcome run =
        Onematch({"--data-dir", folder.data, "--import-pictures", folder.temp.File("Food")});
    ASSERT_EQ(run.status, 0) << run.err;
    // A search from position 0 that must match at 0 checks how the output starts and leaves the
    // rest of the line open.
    EXPECT_EQ(run.out.rfind("onematch: made the deck Food 2: 2 pictures added", 0), 0u) << run.out;
}

}  // namespace
}  // namespace om
