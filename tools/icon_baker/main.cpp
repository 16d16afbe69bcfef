// Bakes the icon atlases (for the screen, and larger for print), the pointing hand and the title
// logo from the theme list and the emoji font. Run by the build; any missing or broken picture
// fails it.
//
// Icons are drawn from vector artwork when a set of it is at hand, sharp at the atlas's cell
// size. The colour font stays the reference: it fixes each icon's place in its cell, and an
// icon whose vector picture is missing, or does not look like the font's, is taken from the
// font and enlarged instead, so the build never depends on the vector set being there.

#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "EmojiFont.h"
#include "IconSource.h"
#include "LogoPainter.h"
#include "SurfaceImage.h"
#include "SvgEmojiSet.h"
#include "ThemeList.h"

namespace {

using om::tools::EmojiFont;
using om::tools::IconSource;
using om::tools::LogoPainter;
using om::tools::RgbaImage;
using om::tools::SavePng;
using om::tools::SvgEmojiSet;
using om::tools::ThemeList;

constexpr int kCell = 256;
constexpr int kColumns = 8;
constexpr int kAtlasSize = kCell * kColumns;
// A printed card draws its largest icons 22.5 mm across (85 mm cards): 320 px cells give
// them 361 dpi, the 256 px cells of the screen's atlases only 289.
constexpr int kPrintCell = 320;
// The hand keeps the size the game draws it at.
constexpr int kFontCell = IconSource::kFontCell;
constexpr size_t kSavesInFlight = 3;
// How far a vector picture may stray from the font's (IconSource::Difference) before the
// font's is taken. The pinned set's pictures of every listed emoji stay under 0.27, thin line
// art the highest; the redrawn pictures of later versions of the set score 0.3 to 3.2.
constexpr float kMaxArtDifference = 0.3f;
constexpr const char* kHand = "\xF0\x9F\x91\x86";  // U+1F446, backhand index pointing up

// Emoji of the Default theme that decorate the logo, by name.
constexpr const char* kLogoEmoji[] = {"sun", "rocket", "bullseye", "trophy", "high voltage"};

struct Options {
    std::string themes, emojiFont, boldFont, outDir, emojiSvg;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: icon_baker --themes FILE --emoji-font FILE --bold-font FILE "
                 "--out DIR [--emoji-svg DIR]\n");
    return 2;
}

int Fail(const std::string& why) {
    std::fprintf(stderr, "icon_baker: %s\n", why.c_str());
    return 1;
}

bool Save(const RgbaImage& image, const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Write beside the target and rename, so an interrupted build never leaves half a file.
    const std::string temp = path.string() + ".tmp";
    if (!SavePng(image, temp, error)) {
        *error = path.string() + ": " + *error;
        return false;
    }
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        *error = path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

// Waits for the oldest atlas being written; false (said on stderr) if writing it failed.
bool FinishSave(std::deque<std::future<std::string>>* saves) {
    const std::string why = saves->front().get();
    saves->pop_front();
    if (!why.empty()) {
        Fail(why);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--themes") {
            opt.themes = argv[i + 1];
        } else if (key == "--emoji-font") {
            opt.emojiFont = argv[i + 1];
        } else if (key == "--bold-font") {
            opt.boldFont = argv[i + 1];
        } else if (key == "--out") {
            opt.outDir = argv[i + 1];
        } else if (key == "--emoji-svg") {
            opt.emojiSvg = argv[i + 1];
        } else {
            return Usage();
        }
    }
    if (argc % 2 == 0 || opt.themes.empty() || opt.emojiFont.empty() || opt.boldFont.empty() ||
        opt.outDir.empty()) {
        return Usage();
    }

    std::string error;
    ThemeList themes;
    if (!themes.Load(opt.themes, &error)) {
        return Fail(error);
    }
    if (TTF_Init() != 0) {
        return Fail(std::string("TTF_Init: ") + TTF_GetError());
    }
    int status = 0;
    {
        EmojiFont emoji;
        if (!emoji.Open(opt.emojiFont, &error)) {
            status = Fail(error);
        }
        SvgEmojiSet vectors;
        bool bVectors = false;
        if (opt.emojiSvg.empty()) {
            std::printf("icon_baker: no vector set given; icons come from the emoji font\n");
        } else if (!vectors.Open(opt.emojiSvg, &error)) {
            std::printf("icon_baker: %s; icons come from the emoji font\n", error.c_str());
        } else {
            bVectors = true;
        }
        const IconSource source(emoji, bVectors ? &vectors : nullptr, kMaxArtDifference);
        int fromFont = 0;
        const std::filesystem::path out(opt.outDir);
        std::deque<std::future<std::string>> saves;
        for (int t = 0; status == 0 && t < ThemeList::kThemeCount; ++t) {
            RgbaImage atlas(kAtlasSize, kAtlasSize);
            RgbaImage printAtlas(kPrintCell * kColumns, kPrintCell * kColumns);
            const auto& icons = themes.Icons(t);
            for (int k = 0; k < ThemeList::kIconsPerTheme; ++k) {
                const std::string where = "theme " + std::to_string(t) + " [" +
                                          ThemeList::ThemeName(t) + "] icon " +
                                          std::to_string(k + 1) + " '" + icons[k].name +
                                          "' (line " + std::to_string(icons[k].line) + ")";
                RgbaImage picture;
                std::string fallback;
                if (!source.Paint(icons[k].text, kCell, &picture, &fallback, &error)) {
                    status = Fail(where + ": " + error);
                    break;
                }
                if (!fallback.empty()) {
                    ++fromFont;
                    if (bVectors) {
                        std::printf("icon_baker: %s from the font: %s\n", where.c_str(),
                                    fallback.c_str());
                    }
                }
                atlas.Paste(picture, (k % kColumns) * kCell, (k / kColumns) * kCell);
                // Painted again at the print size: the same drawing, sharp on paper.
                std::string printFallback;
                if (!source.Paint(icons[k].text, kPrintCell, &picture, &printFallback, &error)) {
                    status = Fail(where + " for print: " + error);
                    break;
                }
                printAtlas.Paste(picture, (k % kColumns) * kPrintCell, (k / kColumns) * kPrintCell);
            }
            if (status == 0) {
                // Encoding a PNG takes longer than painting its atlas: encode on other threads
                // while the next theme is painted, a few atlases at a time to bound memory.
                if (saves.size() >= kSavesInFlight && !FinishSave(&saves)) {
                    status = 1;
                }
                // With a copy at half size, which a small screen reads instead of decoding
                // the full atlas and halving it (the same mean of four, weighted by alpha).
                const std::string stem = "theme" + std::to_string(t);
                const auto path = out / "icons" / (stem + ".png");
                const auto halfPath = out / "icons" / (stem + "@half.png");
                const auto printPath = out / "print" / (stem + ".png");
                saves.push_back(std::async(
                    std::launch::async,
                    [path, halfPath, printPath, a = std::move(atlas), p = std::move(printAtlas)] {
                        std::string why;
                        if (!Save(a, path, &why) || !Save(a.Downscaled(2), halfPath, &why) ||
                            !Save(p, printPath, &why))
                            return why;
                        return std::string();
                    }));
            }
        }
        while (!saves.empty()) {
            if (!FinishSave(&saves)) {
                status = 1;
            }
        }
        if (status == 0) {
            const int total = ThemeList::kThemeCount * ThemeList::kIconsPerTheme;
            std::printf("icon_baker: %d of %d icons from vector art, %d from the emoji font\n",
                        total - fromFont, total, fromFont);
        }
        if (status == 0) {
            RgbaImage picture, hand(kFontCell, kFontCell);
            if (!emoji.Render(kHand, &picture, &error)) {
                status = Fail("hand: " + error);
            } else {
                hand.DrawFitted(picture, 0, 0, kFontCell, kFontCell);
                if (!Save(hand, out / "ui" / "hand.png", &error)) {
                    status = Fail(error);
                }
            }
        }
        if (status == 0) {
            std::vector<std::string> decorations;
            for (const char* name : kLogoEmoji) {
                for (const auto& icon : themes.Icons(0)) {
                    if (icon.name == name) {
                        decorations.push_back(icon.text);
                    }
                }
            }
            RgbaImage logo;
            LogoPainter painter;
            if (!painter.Paint(opt.boldFont, emoji, decorations, &logo, &error) ||
                !Save(logo, out / "ui" / "logo.png", &error)) {
                status = Fail("logo: " + error);
            }
        }
    }
    TTF_Quit();
    return status;
}
