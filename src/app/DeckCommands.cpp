/*
 * Carries out the two deck commands: one renders a deck to a PDF, the other puts a folder's
 * pictures into one of the player's decks. Each works through its steps in order and returns at
 * the first that stops it, with status 2 when the named theme or folder does not exist and 1 when
 * the work itself fails. Both open decks.db in the data folder, but printing goes on without it
 * and importing does not. Results go to standard output, warnings and errors to standard error.
 */
#include "app/DeckCommands.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/CommandLine.h"
#include "platform/backend/sdl/StbPictureCodec.h"
#include "platform/store/WholeFile.h"
#include "print/DeckPrinter.h"
#include "scenes/DeckPrint.h"
#include "themes/DeckImport.h"
#include "themes/PlayerDeckStore.h"
#include "themes/ThemePictures.h"

namespace om {

namespace {

// Hands the status back, so that a caller can report and return in one statement.
int Fail(int status, const std::string& line) {
    std::fprintf(stderr, "onematch: %s\n", line.c_str());
    return status;
}

void Say(const std::string& line) {
    std::printf("onematch: %s\n", line.c_str());
}

// Any word other than HARD or NORMAL comes out as EASY, so the name must have been checked before,
// as ParseCommandLine does.
GameLevel LevelNamed(const std::string& name) {
    std::string upper = name;
    // toupper is undefined for negative values, which a plain char can hold; taking each as
    // unsigned char avoids that.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper == "HARD"     ? GameLevel::HARD
           : upper == "NORMAL" ? GameLevel::NORMAL
                               : GameLevel::EASY;
}

// The comma goes in front of a name once out holds something, so two names give "A, B" and an
// empty list gives an empty string.
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

}  // namespace

int RunPrintDeck(const AppOptions& o, const std::string& assetDir, const std::string& dataDir) {
    std::string why;
    // A store that does not open costs only a warning here: decks stays null, and the calls below
    // are given that null pointer as their store.
    std::unique_ptr<PlayerDeckStore> decks = PlayerDeckStore::Open(dataDir + "/decks.db", &why);
    if (!decks)
        std::fprintf(stderr, "onematch: your decks cannot be read (%s)\n", why.c_str());
    const std::optional<GameIcon> theme = ThemePictures::Named(o.printDeck, decks.get());
    if (!theme) {
        return Fail(2, "no theme called " + o.printDeck + " (there are " +
                           Joined(ThemePictures::AllTitles(decks.get())) + ")");
    }
    const GameLevel level = LevelNamed(o.level);
    const Paper paper = PrintLayout::PaperNamed(o.paper).value_or(Paper::A4);
    StbPictureCodec codec(assetDir);
    PrintJob job;
    std::string note;
    if (!DeckPrint::MakeJob(*theme, level, paper, codec, assetDir, decks.get(), job, &why, &note))
        return Fail(1, "cannot print " + o.printDeck + ": " + why);
    // A note comes with a job that was made, so it is shown and the print goes on.
    if (!note.empty())
        std::fprintf(stderr, "onematch: %s\n", note.c_str());
    // This must follow MakeJob, which fills in the job, so that the seed from the command line has
    // the last word.
    if (o.seed)
        job.seed = *o.seed;
    std::vector<uint8_t> pdf;
    // The whole PDF is built in memory before the output path is touched, so a failed render
    // leaves a file already there unchanged.
    if (!DeckPrinter::Render(job, pdf, &why))
        return Fail(1, "cannot print " + job.title + ": " + why);
    if (!WriteWholeFile(o.out, pdf, &why))
        return Fail(1, why);
    const int cards = job.deck.Rows();
    Say("printed " + job.title + " (" + LevelName(level) + ", " + PrintLayout::PaperName(paper) +
        "): " + std::to_string(cards) + " cards on " +
        std::to_string(PrintLayout::PageCount(cards)) + " pages and the rules, " + o.out);
    return 0;
}

int RunImportPictures(const AppOptions& o, const std::string& assetDir,
                      const std::string& dataDir) {
    namespace fs = std::filesystem;
    // With an error code passed in, is_directory reports a missing or unreadable path as false
    // instead of throwing.
    std::error_code ec;
    if (!fs::is_directory(o.importPictures, ec))
        return Fail(2, "--import-pictures " + o.importPictures + ": no such folder");
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(o.importPictures, ec)) {
        // Only files directly in the folder are taken, whatever their extension; subfolders are
        // not entered.
        if (entry.is_regular_file(ec))
            files.push_back(entry.path().string());
    }
    if (ec)
        return Fail(1, "cannot read the folder " + o.importPictures + ": " + ec.message());
    // A directory is listed in no promised order, so sorting makes the same folder go in the same
    // way each time.
    std::sort(files.begin(), files.end());
    if (files.empty())
        return Fail(1, "no files in " + o.importPictures);

    std::string why;
    std::unique_ptr<PlayerDeckStore> decks = PlayerDeckStore::Open(dataDir + "/decks.db", &why);
    if (!decks)
        return Fail(1, "cannot open your decks in " + dataDir + "/decks.db (" + why +
                           "); the file is left as it is");
    std::string name = o.deckName;
    // The path is tidied first, so "pics/./cats" names the deck "cats".
    if (name.empty())
        name = fs::path(o.importPictures).lexically_normal().filename().string();
    // Paths such as "." or "/" have no last part that could serve as a name.
    if (name.empty() || name == "." || name == "..")
        name = "My pictures";
    int deckId = 0;
    bool bNew = false;
    if (const auto existing = decks->Named(name)) {
        deckId = existing->id;
    } else {
        // A built-in theme's title stays the built-in theme's: the deck takes another name.
        std::string free = name;
        // The plain name is tried first, then numbered ones: if "Animals" is taken, "Animals 2",
        // then "Animals 3", until no theme answers to it.
        for (int n = 2; ThemePictures::Named(free, decks.get()); ++n)
            free = name + " " + std::to_string(n);
        // An id of 0 means that no deck was made.
        if ((deckId = decks->Create(free, &why)) == 0)
            return Fail(1, "cannot make the deck " + free + ": " + why);
        name = free;
        bNew = true;
    }
    StbPictureCodec codec(assetDir);
    const DeckImport::Report report = DeckImport::AddPictures(*decks, deckId, files, codec);
    for (const std::string& line : report.lines)
        std::fprintf(stderr, "onematch: %s\n", line.c_str());
    // A deck made just now is removed again when nothing went in, so a failed import leaves no
    // empty deck behind. An existing deck is kept, and adding nothing to it is no failure as long
    // as the store succeeded.
    if (!report.bStored || (bNew && report.added == 0)) {
        if (bNew)
            decks->Delete(deckId, nullptr);
        return Fail(1, "no pictures added to " + name);
    }
    // The count is read back from the store because an existing deck had symbols before: 10 there
    // and 5 added are reported as 15.
    const auto deck = decks->Find(deckId);
    const int symbols = deck ? deck->symbols : 0;
    Say(std::string(bNew ? "made the deck " : "added to the deck ") + name + ": " +
        std::to_string(report.added) + " pictures added, " + std::to_string(symbols) +
        " symbols in all; " + DeckImport::Plays(symbols));
    // All the deck's symbols are compared, old and new. The result is only a hint and does not
    // change the exit status.
    const std::string alike =
        DeckImport::LookAlikeLine(DeckImport::LookAlikes(decks->Symbols(deckId), codec));
    if (!alike.empty())
        Say(alike);
    return 0;
}

}  // namespace om
