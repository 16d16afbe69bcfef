// Bakes the icon atlases, the pointing hand and the title logo from the theme list and the
// emoji font. Run by the build; any missing or broken picture fails it.

#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "EmojiFont.h"
#include "LogoPainter.h"
#include "RgbaImage.h"
#include "ThemeList.h"

namespace {

using om::tools::EmojiFont;
using om::tools::LogoPainter;
using om::tools::RgbaImage;
using om::tools::ThemeList;

constexpr int kCell = 128;
constexpr int kColumns = 8;
constexpr int kAtlasSize = kCell * kColumns;
constexpr const char* kHand = "\xF0\x9F\x91\x86";  // U+1F446, backhand index pointing up

// Emoji of the Default theme that decorate the logo, by name.
constexpr const char* kLogoEmoji[] = {"sun", "rocket", "bullseye", "trophy", "high voltage"};

struct Options {
    std::string themes, emojiFont, boldFont, outDir;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: icon_baker --themes FILE --emoji-font FILE --bold-font FILE "
                 "--out DIR\n");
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
    if (!image.SavePng(temp, error)) {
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
        const std::filesystem::path out(opt.outDir);
        for (int t = 0; status == 0 && t < ThemeList::kThemeCount; ++t) {
            RgbaImage atlas(kAtlasSize, kAtlasSize);
            const auto& icons = themes.Icons(t);
            for (int k = 0; k < ThemeList::kIconsPerTheme; ++k) {
                RgbaImage picture;
                if (!emoji.Render(icons[k].text, &picture, &error)) {
                    status = Fail("theme " + std::to_string(t) + " [" + ThemeList::ThemeName(t) +
                                  "] icon " + std::to_string(k + 1) + " '" + icons[k].name +
                                  "' (line " + std::to_string(icons[k].line) + "): " + error);
                    break;
                }
                atlas.DrawFitted(picture, (k % kColumns) * kCell, (k / kColumns) * kCell, kCell,
                                 kCell);
            }
            if (status == 0 &&
                !Save(atlas, out / "icons" / ("theme" + std::to_string(t) + ".png"), &error)) {
                status = Fail(error);
            }
        }
        if (status == 0) {
            RgbaImage picture, hand(kCell, kCell);
            if (!emoji.Render(kHand, &picture, &error)) {
                status = Fail("hand: " + error);
            } else {
                hand.DrawFitted(picture, 0, 0, kCell, kCell);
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
