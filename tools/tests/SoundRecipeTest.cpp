/*
 * Feeds recipe texts to LoadRecipes and checks the parsed clips and music, or the error text when
 * a recipe is wrong. Load carries each text through a temporary file, because the loader takes a
 * path; only the first test reads the repository's own recipe file. A clip holds tones, while
 * music holds voices whose patterns are built from notes lines. The tests cover parsing only, and
 * no sound is rendered.
 */
#include "SoundRecipe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace om::tools {
namespace {

// One file per test and process: ctest runs the tests in parallel.
std::string WriteTemp(const std::string& text) {
    // There is a current test only while one is running, so this must be called from inside a test
    // body.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const auto path = std::filesystem::temp_directory_path() /
                      ("onematch-tooltest-sounds-" + std::string(info->name()) + "-" +
                       std::to_string(getpid()) + ".txt");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone reads it.
    std::ofstream(path) << text;
    return path.string();
}

bool Load(const std::string& text, std::vector<Recipe>* out, std::string* error) {
    const std::string path = WriteTemp(text);
    const bool bLoaded = LoadRecipes(path, out, error);
    // Removed whether or not loading worked, so a test can call Load repeatedly although its path
    // stays the same.
    std::filesystem::remove(path);
    return bLoaded;
}

TEST(SoundRecipe, TheRepositoryRecipesHoldTheNineClips) {
    std::vector<Recipe> recipes;
    std::string error;
    ASSERT_TRUE(LoadRecipes(ONEMATCH_SOURCE_ASSETS "/sounds.txt", &recipes, &error)) << error;
    const std::vector<std::string> names = {"clickMain",    "btnClick",         "clickPenalty",
                                            "clickSuccess", "subMenu",          "textGuid",
                                            "cardTake",     "inGameBackground", "titleBackGround"};
    // Order and additional recipes do not matter; each listed name just has to be there.
    for (const std::string& name : names) {
        bool bFound = false;
        for (const Recipe& r : recipes) {
            bFound = bFound || r.name == name;
        }
        EXPECT_TRUE(bFound) << name;
    }
}

TEST(SoundRecipe, ReadsToneKeys) {
    std::vector<Recipe> recipes;
    std::string error;
    // Adjacent literals join, so the first tone is a single recipe line although it is split here.
    ASSERT_TRUE(
        Load("clip a   # comment\n"
             "  peak -6\n"
             "  tone wave=square at=0.1 dur=0.2 f=300 to=150 adsr=0.01,0.02,0.5,0.03 "
             "gain=0.5 duty=0.25 filter=lowpass cutoff=900 cutoffto=300 q=2\n"
             "  tone wave=noise\n"
             "end\n",
             &recipes, &error))
        << error;
    ASSERT_EQ(recipes.size(), 1u);
    const Recipe& r = recipes[0];
    EXPECT_FALSE(r.isMusic);
    EXPECT_EQ(r.peakDb, -6);
    ASSERT_EQ(r.tones.size(), 2u);
    const Tone& t = r.tones[0];
    EXPECT_EQ(t.wave, Wave::Square);
    EXPECT_DOUBLE_EQ(t.start, 0.1);
    EXPECT_DOUBLE_EQ(t.duration, 0.2);
    EXPECT_DOUBLE_EQ(t.freq, 300);
    EXPECT_DOUBLE_EQ(t.freqEnd, 150);
    EXPECT_DOUBLE_EQ(t.attack, 0.01);
    EXPECT_DOUBLE_EQ(t.decay, 0.02);
    EXPECT_DOUBLE_EQ(t.sustain, 0.5);
    EXPECT_DOUBLE_EQ(t.release, 0.03);
    EXPECT_DOUBLE_EQ(t.gain, 0.5);
    EXPECT_DOUBLE_EQ(t.duty, 0.25);
    EXPECT_EQ(t.filter, FilterKind::Lowpass);
    EXPECT_DOUBLE_EQ(t.cutoff, 900);
    EXPECT_DOUBLE_EQ(t.cutoffEnd, 300);
    EXPECT_DOUBLE_EQ(t.q, 2);
    EXPECT_EQ(r.tones[1].wave, Wave::Noise);
    // A negative start is the marker for "no at= given", which keeps it distinct from an explicit
    // start at 0.
    EXPECT_LT(r.tones[1].start, 0) << "a tone without at= follows the previous one";
    // The text sets no seed, so the loader has to supply a non-zero one itself.
    EXPECT_NE(r.seed, 0u);
}

TEST(SoundRecipe, ReadsNotesChordsHitsAndRests) {
    std::vector<Recipe> recipes;
    std::string error;
    ASSERT_TRUE(
        Load("music m\n tempo 120\n bars 1\n voice v f=440\n"
             " notes v A4:0.5 C4+E4+G4:1.5\n notes v x -:1\nend\n",
             &recipes, &error))
        << error;
    ASSERT_EQ(recipes[0].voices.size(), 1u);
    const auto& pattern = recipes[0].voices[0].pattern;
    // The second notes line adds to the voice's pattern instead of replacing it, giving two
    // entries from each line.
    ASSERT_EQ(pattern.size(), 4u);
    ASSERT_EQ(pattern[0].freqs.size(), 1u);
    EXPECT_NEAR(pattern[0].freqs[0], 440.0, 1e-9);
    EXPECT_DOUBLE_EQ(pattern[0].beats, 0.5);
    ASSERT_EQ(pattern[1].freqs.size(), 3u);
    // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.6256. A chord keeps its notes in the
    // order written.
    EXPECT_NEAR(pattern[1].freqs[0], 261.6256, 1e-3);
    EXPECT_NEAR(pattern[1].freqs[2], 391.9954, 1e-3);
    // A hit is stored as the single frequency -1, whereas a rest has no frequencies. An entry
    // without a length, like this one, lasts 1 beat.
    EXPECT_EQ(pattern[2].freqs, std::vector<double>{-1});
    EXPECT_DOUBLE_EQ(pattern[2].beats, 1);
    EXPECT_TRUE(pattern[3].freqs.empty());
    EXPECT_EQ(recipes[0].peakDb, -9) << "music is quieter by default";
}

TEST(SoundRecipe, SharpsAndFlats) {
    std::vector<Recipe> recipes;
    std::string error;
    ASSERT_TRUE(Load("music m\n bars 1\n voice v\n notes v F#3:2 Bb5:2\nend\n", &recipes, &error))
        << error;
    const auto& pattern = recipes[0].voices[0].pattern;
    // F#3 is 15 semitones below A4 and Bb5 is 13 above, so a sharp raises and a flat lowers the
    // named note by one semitone.
    EXPECT_NEAR(pattern[0].freqs[0], 184.9972, 1e-3);
    EXPECT_NEAR(pattern[1].freqs[0], 932.3275, 1e-3);
}

TEST(SoundRecipe, APatternThatDoesNotDivideTheLoopIsAnError) {
    std::vector<Recipe> recipes;
    std::string error;
    // At four beats to a bar the loop has 8 beats, and a pattern of 3 beats cannot fill it a whole
    // number of times.
    EXPECT_FALSE(Load("music m\n bars 2\n voice v\n notes v C4:3\nend\n", &recipes, &error));
    EXPECT_NE(error.find("does not divide"), std::string::npos) << error;
}

struct BadCase {
    const char* text;
    const char* why;
};

TEST(SoundRecipe, ReportsMistakesWithTheirLine) {
    // The line is where the mistake becomes known: a clip without tones is reported at its 'end',
    // an unclosed clip at the last line, and a duplicate at its second opening. Values are checked
    // as well as spelling, so a sustain level of 1.5 and a peak above 0 are refused.
    const BadCase cases[] = {
        {"clip a\n tone wave=organ\nend\n", ":2: unknown wave"},
        {"clip a\n tone f=abc\nend\n", ":2: bad value for f"},
        {"clip a\n tone adsr=1,2,3\nend\n", ":2: adsr"},
        {"clip a\n tone adsr=0.1,0.1,1.5,0.1\nend\n", ":2: adsr"},
        {"clip a\n tone colour=red\nend\n", ":2: unknown key"},
        {"clip a\n tone\n", ":2: missing 'end'"},
        {"clip a\nend\n", ":2: clip 'a' has no tone"},
        {"clip a\n tone\nend\nclip a\n tone\nend\n", ":4: clip 'a' is defined twice"},
        {"tone\n", ":1: 'tone' outside a clip"},
        {"clip a\n tempo 100\nend\n", ":2: unknown or misplaced"},
        {"music m\n voice v\n notes w C4\nend\n", ":3: notes for unknown voice"},
        {"music m\n voice v\n notes v H4\nend\n", ":3: bad note"},
        {"clip a\n peak 3\n tone\nend\n", ":2: peak"},
    };
    for (const BadCase& c : cases) {
        // Fresh for each case, so an error text left by the previous case cannot satisfy this one.
        std::vector<Recipe> recipes;
        std::string error;
        EXPECT_FALSE(Load(c.text, &recipes, &error)) << c.text;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.text << " -> " << error;
    }
}

}  // namespace
}  // namespace om::tools
