// The store of the player's decks: what a deck holds after a restart, that one change goes in
// whole or not at all, and that a file that is not the store's is left as it is.
#include "themes/PlayerDeckStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "support/TempDir.h"
#include "support/TestPictures.h"

namespace om {
namespace {

// The tests hand symbols built by Word and Pic to a PlayerDeckStore on a real SQLite file in a
// temporary folder, then look at what the file kept. One test closes and reopens the store, one
// blocks it through a second connection, and one offers it files it must refuse. A refused call
// reports through its return value and leaves the reason in the string passed to it.
PlayerSymbol Word(const std::string& w) {
    PlayerSymbol s;
    s.kind = PlayerSymbol::Kind::Word;
    s.label = w;
    return s;
}

// Any bytes will do for png: the first test passes {1, 2, 3} and expects the same three back.
PlayerSymbol Pic(const std::string& label, std::vector<uint8_t> png) {
    PlayerSymbol s;
    s.kind = PlayerSymbol::Kind::Picture;
    s.label = label;
    s.png = std::move(png);
    return s;
}

TEST(PlayerDeckStore, DecksTheirNamesAndSymbolsInOrderOutliveTheStore) {
    TempDir dir;
    const std::string path = PlayerDeckStore::PathIn(dir.Path());
    std::string why;
    // Declared outside the block because the number must still find the deck after the store is
    // reopened.
    int kept = 0;
    {
        auto store = PlayerDeckStore::Open(path, &why);
        ASSERT_TRUE(store) << why;
        kept = store->Create("Family", &why);
        // Made second, so it has the highest number when it is deleted. That is the case where
        // SQLite would by default hand the number out again.
        const int gone = store->Create("Class 3", &why);
        ASSERT_GT(kept, 0);
        ASSERT_TRUE(store->Add(kept, {Word("sun"), Pic("cat.png", {1, 2, 3}), Word("moon")}, &why));
        ASSERT_TRUE(store->Add(gone, {Word("x")}, &why));
        ASSERT_TRUE(store->Rename(kept, "Our family", &why)) << why;
        ASSERT_TRUE(store->Delete(gone, &why)) << why;
        // Names are one deck's each, whatever their case.
        EXPECT_EQ(store->Create("OUR FAMILY", &why), 0);
        // The message repeats the name as it was asked for, not as the other deck spells it.
        EXPECT_EQ(why, "a deck is already called OUR FAMILY");
    }
    auto store = PlayerDeckStore::Open(path, &why);
    ASSERT_TRUE(store) << why;
    const auto decks = store->List();
    ASSERT_EQ(decks.size(), 1u);
    EXPECT_EQ(decks[0].name, "Our family");
    // Symbols counts both kinds, pictures only the one Pic among them.
    EXPECT_EQ(decks[0].symbols, 3);
    EXPECT_EQ(decks[0].pictures, 1);
    const auto symbols = store->Symbols(kept);
    ASSERT_EQ(symbols.size(), 3u);
    EXPECT_EQ(symbols[0].label, "sun");
    EXPECT_EQ(symbols[1].png, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(store->PictureOf(symbols[1].id), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(symbols[2].label, "moon");
    EXPECT_EQ(store->Named("our FAMILY")->id, kept);
    // A deleted deck's number is never given again: a theme stored under it stays gone.
    EXPECT_GT(store->Create("New", &why), kept + 1);
}

TEST(PlayerDeckStore, AChangeTheFileCannotTakeAddsNothingAndSaysWhy) {
    TempDir dir;
    std::string why;
    auto store = PlayerDeckStore::Open(PlayerDeckStore::PathIn(dir.Path()), &why);
    ASSERT_TRUE(store) << why;
    const int id = store->Create("Deck", &why);
    ASSERT_TRUE(store->Add(id, {Word("one")}, &why));
    // A second connection holds the file's write lock: the change cannot finish.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(PlayerDeckStore::PathIn(dir.Path()).c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
    // and the Add below would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE;", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->Add(id, {Word("two"), Word("three")}, &why));
    EXPECT_FALSE(why.empty());
    // The lock has to go before the last Add, which shows that the same store works on after a
    // failure.
    sqlite3_exec(other, "ROLLBACK;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Still only "one": neither of the two refused symbols was kept.
    EXPECT_EQ(store->Find(id)->symbols, 1);
    EXPECT_TRUE(store->Add(id, {Word("two")}, &why)) << why;
}

TEST(PlayerDeckStore, AFileThatIsNotTheStoresIsNeitherOpenedNorChanged) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
        const char* says;
    };
    TempDir dir;
    // Another program's database.
    const std::string foreign = dir.File("foreign.db");
    {
        sqlite3* db = nullptr;
        sqlite3_open(foreign.c_str(), &db);
        sqlite3_exec(db, "CREATE TABLE notes (t TEXT);", nullptr, nullptr, nullptr);
        // Closed before the file's bytes are read for the table of cases below.
        sqlite3_close(db);
    }
    std::vector<unsigned char> damaged(4096, 0x5A);
    const char header[] = "SQLite format 3";
    // sizeof counts the closing zero too, which makes the 16 bytes that open every SQLite 3 file.
    // The file thus passes for a database by its start, while the rest is filler.
    std::copy(header, header + sizeof header, damaged.begin());
    const Case cases[] = {
        {"another program's", test_pictures::Read(foreign), "not this game's deck store"},
        {"damaged", damaged, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.File(std::string(c.what) + ".db");
        ASSERT_TRUE(test_pictures::Write(path, c.bytes));
        std::string why;
        EXPECT_FALSE(PlayerDeckStore::Open(path, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_FALSE(why.empty());
        // Compares the whole file byte for byte, so even a refused Open may not touch it.
        EXPECT_EQ(test_pictures::Read(path), c.bytes);
    }
}

}  // namespace
}  // namespace om
