// Every asset is checked against the digest the build baked for it when a reader takes it: a
// damaged file that keeps its structure ends the run with one line and exit status 1, instead
// of a game without its logo, its sound or its letters.
#include "platform/backend/sdl/AssetDigests.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/backend/sdl/DecodedClip.h"
#include "platform/backend/sdl/PicturePrefetch.h"
#include "platform/backend/sdl/TextRenderer.h"
#include "platform/backend/sdl/Xxh64.h"
#include "platform/scene/Assets.h"
#include "support/TempDir.h"

#ifndef ONEMATCH_TEST_DATA
#error "ONEMATCH_TEST_DATA must name the tests' data folder"
#endif

namespace om {
namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The digests of xxhsum (Debian's xxhash), which a designer who replaces a file writes its
// line with: whole and in pieces of every length.
TEST(AssetDigestsTest, TheDigestIsXxhsumsInOnePieceOrMany) {
    struct Case {
        std::string bytes;
        const char* hex;
    };
    const Case cases[] = {
        {"", "ef46db3751d8e999"},
        {"abc", "44bc2cf5ad770999"},
        {"Nobody inspects the spammish repetition", "fbcea83c8a378bf1"},
    };
    for (const Case& c : cases) {
        for (size_t piece = 1; piece <= 33; ++piece) {
            Xxh64 hash;
            for (size_t at = 0; at < c.bytes.size(); at += piece)
                hash.Add(c.bytes.data() + at, std::min(piece, c.bytes.size() - at));
            EXPECT_EQ(Xxh64::Hex(hash.Digest()), c.hex) << c.bytes << " in pieces of " << piece;
        }
    }
}

// A folder of its own for one case, with its files' digests as the build writes them.
struct Folder {
    TempDir temp{"onematch-digests"};
    fs::path root = temp.Path();
    Assets assets{root.string()};
    void Add(const std::string& name, const fs::path& from) {
        fs::create_directories((root / name).parent_path());
        fs::copy_file(from, root / name);
    }
    void WriteList() {
        std::ofstream list(root / AssetDigests::kFileName);
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = fs::relative(entry.path(), root).generic_string();
            uint64_t digest = 0;
            if (entry.is_regular_file() && name != AssetDigests::kFileName &&
                AssetDigests::DigestOf(entry.path().string(), &digest))
                list << Xxh64::Hex(digest) << "  " << name << "\n";
        }
    }
    // 64 bytes flipped in the middle: the file keeps its structure.
    void Flip(const std::string& name) {
        std::string bytes = Bytes(root / name);
        for (size_t i = 0; i < 64; ++i)
            bytes[bytes.size() / 2 + i] = static_cast<char>(~bytes[bytes.size() / 2 + i]);
        std::ofstream(root / name, std::ios::binary) << bytes;
    }
};

struct Reader {
    const char* kind;
    const char* name;
    fs::path from;
    std::function<bool(const Assets&)> read;  // true when the file was read
};

bool ReadClip(const Assets& assets, const std::string& name) {
    SDL_AudioSpec output{};
    output.format = AUDIO_S16LSB;
    output.channels = 1;
    output.freq = 44100;
    DecodedClip clip;
    std::string why;
    return DecodeClip(assets.Path(name), output, &clip, &why);
}

bool ReadFont(const Assets& assets) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool bRead = false;
    {
        TextRenderer text(renderer, assets);
        bRead = !text.Layout({TextRun{"A", false, Color{}, 20}}, 1, 0, Text::Align::Left)
                     .pieces.empty();
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return bRead;
}

std::vector<Reader> Readers() {
    const fs::path built = ONEMATCH_TEST_ASSETS;
    auto picture = [](const char* name) {
        return [name](const Assets& assets) {
            SDL_Surface* s = LoadPicture(assets, name);
            SDL_FreeSurface(s);
            return s != nullptr;
        };
    };
    return {
        {"the logo", "ui/logo.png", built / "ui/logo.png", picture("ui/logo.png")},
        {"an icon atlas", "icons/theme3.png", built / "icons/theme3.png",
         picture("icons/theme3.png")},
        {"a clip", "sounds/cardTake.wav", built / "sounds/cardTake.wav",
         [](const Assets& a) { return ReadClip(a, "sounds/cardTake.wav"); }},
        {"a page's clip", "sounds/tone.ogg", fs::path(ONEMATCH_TEST_DATA) / "tone440.ogg",
         [](const Assets& a) { return ReadClip(a, "sounds/tone.ogg"); }},
        {"a font", "fonts/DejaVuSans.ttf", built / "fonts/DejaVuSans.ttf", ReadFont},
    };
}

// Runs reads in a child process, which a damaged file ends: its exit status (0 when the read
// worked, 2 when it failed without ending the run) and what it printed on standard error.
int InChild(const std::function<bool()>& reads, std::string* printed) {
    int err[2];
    if (pipe(err) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        dup2(err[1], 2);
        close(err[0]);
        close(err[1]);
        _exit(reads() ? 0 : 2);
    }
    close(err[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(err[0], buffer, sizeof buffer)) > 0)
        printed->append(buffer, static_cast<size_t>(n));
    close(err[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(AssetDigestsTest, AFlippedByteInEachKindOfAssetEndsTheRunWithOneLine) {
    for (const Reader& r : Readers()) {
        SCOPED_TRACE(r.kind);
        for (bool bFlipped : {false, true}) {
            Folder folder;
            folder.Add(r.name, r.from);
            folder.WriteList();
            if (bFlipped)
                folder.Flip(r.name);
            std::string printed;
            const int status = InChild(
                [&] { return AssetDigests::Load(folder.assets).empty() && r.read(folder.assets); },
                &printed);
            if (!bFlipped) {
                EXPECT_EQ(status, 0) << printed;
                continue;
            }
            EXPECT_EQ(status, 1) << printed;
            const std::string line =
                std::string("onematch: cannot load asset ") + r.name + ": damaged (its digest is ";
            EXPECT_EQ(printed.rfind(line, 0), 0u) << printed;
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        }
    }
}

// On a decoding thread a damaged picture only fails: the main thread finds it again when it
// reads the file itself, and ends the run there.
TEST(AssetDigestsTest, OffTheMainThreadADamagedFileOnlyFails) {
    Folder folder;
    folder.Add("ui/logo.png", fs::path(ONEMATCH_TEST_ASSETS) / "ui/logo.png");
    folder.WriteList();
    folder.Flip("ui/logo.png");
    ASSERT_EQ(AssetDigests::Load(folder.assets), "");
    bool bPassed = true;
    std::thread([&] { bPassed = AssetDigests::Check(folder.assets.Path("ui/logo.png")); }).join();
    EXPECT_FALSE(bPassed);
    AssetDigests::Clear();
}

TEST(AssetDigestsTest, AListThatCannotBeUsedSaysWhichLine) {
    struct Case {
        const char* what;
        std::string list;
        std::string error;
    };
    const std::string d = "0123456789abcdef";
    const Case cases[] = {
        {"a sound list", d + "  ui/logo.png\n\n" + d + "  icons/theme0.png\n", ""},
        {"one space", d + " ui/logo.png\n", "bad line 1"},
        {"upper case", "0123456789ABCDEF  ui/logo.png\n", "bad line 1"},
        {"short digest", d.substr(1) + "  ui/logo.png\n", "bad line 1"},
        {"no name", d + "  \n", "bad line 1"},
        {"out of the folder", d + "  ui/logo.png\n" + d + "  ../data/onematch.db\n", "bad line 2"},
        {"from the root", d + "  /etc/passwd\n", "bad line 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Folder folder;
        std::ofstream(folder.root / AssetDigests::kFileName) << c.list;
        EXPECT_EQ(AssetDigests::Load(folder.assets), c.error);
    }
    AssetDigests::Clear();
}

}  // namespace
}  // namespace om
