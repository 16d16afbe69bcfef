// A printed deck read back the way a person and a PDF reader meet it: the command line writes
// it, poppler's pdfimages lists the icons each card draws, and pdftoppm rasterises the pages
// whose cut circles, bleed and paper are then looked at where the layout puts them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/DummyCardInfo.h"
#include "platform/backend/sdl/PngFile.h"
#include "print/PrintLayout.h"
#include "support/GameCommand.h"
#include "support/TempDir.h"

namespace om {
namespace {

namespace fs = std::filesystem;

constexpr int kDpi = 100;

using Outcome = GameCommand;

Outcome Onematch(std::vector<std::string> args) {
    return GameCommand::Run(std::move(args));
}

std::string Output(const std::string& command) {
    return GameCommand::Output(command);
}

// The images each page draws, in drawing order, as pdfimages lists them: object number and
// horizontal pixels per inch.
struct Drawn {
    int page, object, ppi;
};
std::vector<Drawn> ImagesOf(const std::string& pdf) {
    std::vector<Drawn> images;
    std::istringstream lines(Output("pdfimages -list '" + pdf + "'"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream f(line);
        int page, num, width, height, comp, bpc, object, generation, ppi;
        std::string type, color, enc, interp;
        if (f >> page >> num >> type >> width >> height >> color >> comp >> bpc >> enc >> interp >>
                object >> generation >> ppi &&
            type == "image")
            images.push_back({page, object, ppi});
    }
    return images;
}

float Luma(uint32_t p) {
    return 0.299f * (p & 0xFF) + 0.587f * ((p >> 8) & 0xFF) + 0.114f * ((p >> 16) & 0xFF);
}

struct Printed {
    TempDir temp{"onematch-print"};
    std::string pdf = temp.File("deck.pdf");
    Outcome run;
    Printed(const std::string& theme, const std::string& level, const std::string& paper) {
        run = Onematch({"--data-dir", temp.File("data"), "--print-deck", theme, "--level", level,
                        "--paper", paper, "--out", pdf});
    }
    PixelImage Page(int page) const {
        const std::string stem = temp.File("page" + std::to_string(page));
        Output("pdftoppm -r " + std::to_string(kDpi) + " -png -singlefile -f " +
               std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "' '" + stem +
               "'");
        PixelImage image;
        std::string why;
        EXPECT_TRUE(LoadPng(stem + ".png", image, &why)) << why;
        return image;
    }
};

// What lies at a distance from a card's centre, seen round the whole circle.
struct Ring {
    const PixelImage& image;
    glm::vec2 centreMm;
    uint32_t At(float radiusMm, float degrees) const {
        const float a = glm::radians(degrees);
        const float px = kDpi / 25.4f;
        const int x = static_cast<int>(std::lround((centreMm.x + radiusMm * std::cos(a)) * px));
        const int y = static_cast<int>(std::lround((centreMm.y + radiusMm * std::sin(a)) * px));
        return image.At(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
    }
    // The darkest point across the cut line, a millimetre each way.
    float DarkestAcross(float radiusMm, float degrees) const {
        float darkest = 255;
        for (float r = radiusMm - 0.6f; r <= radiusMm + 0.6f; r += 0.1f)
            darkest = std::min(darkest, Luma(At(r, degrees)));
        return darkest;
    }
};

bool NearEdgeColour(uint32_t p) {
    // The card's grey violet edge (204, 196, 227), give or take rasterising.
    const int r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
    return std::abs(r - 204) < 14 && std::abs(g - 196) < 14 && std::abs(b - 227) < 14;
}

// The cut line is thinner than a pixel at this resolution: it shows as a darker ring on the
// edge colour (whose luma is 202), not as black.
constexpr float kLineLuma = 190;

bool White(uint32_t p) {
    return Luma(p) > 250;
}

TEST(PrintedDeck, AHardDeckHas57CardsOnTenPagesThenTheRulesEachCardWithItsTableRow) {
    for (const char* paper : {"a4", "letter"}) {
        SCOPED_TRACE(paper);
        Printed printed("Default", "HARD", paper);
        ASSERT_EQ(printed.run.status, 0) << printed.run.err;
        EXPECT_NE(printed.run.out.find("57 cards on 10 pages and the rules"), std::string::npos);
        EXPECT_NE(Output("pdfinfo '" + printed.pdf + "'").find("Pages:           11"),
                  std::string::npos);

        // The icons are drawn card by card, eight each; the printer adds their pictures in
        // icon order, so the n-th smallest object number is icon n.
        const std::vector<Drawn> images = ImagesOf(printed.pdf);
        ASSERT_EQ(images.size(), 57u * 8u);
        std::set<int> objects;
        for (const Drawn& d : images)
            objects.insert(d.object);
        ASSERT_EQ(objects.size(), 57u);
        std::map<int, int> iconOf;
        for (int object : objects)
            iconOf[object] = static_cast<int>(iconOf.size()) + 1;
        const Deck table = DummyCardInfo::TableOf(GameLevel::HARD);
        for (int card = 0; card < 57; ++card) {
            std::set<int> drawn, listed;
            for (int slot = 0; slot < 8; ++slot) {
                const Drawn& d = images[static_cast<size_t>(card * 8 + slot)];
                EXPECT_EQ(d.page, card / 6 + 1) << "card " << card;
                EXPECT_GE(d.ppi, 300) << "card " << card << " slot " << slot;
                drawn.insert(iconOf[d.object]);
                listed.insert(table.At(card, slot));
            }
            EXPECT_EQ(drawn, listed) << "card " << card;
        }
        // The rules page draws no icons.
        EXPECT_EQ(images.back().page, 10);
    }
}

TEST(PrintedDeck, EachPageShowsItsCutCirclesWithTheBleedOutsideThemWhereTheLayoutPutsThem) {
    for (const char* paperName : {"a4", "letter"}) {
        SCOPED_TRACE(paperName);
        const Paper paper = *PrintLayout::PaperNamed(paperName);
        Printed printed("Food", "HARD", paperName);
        ASSERT_EQ(printed.run.status, 0) << printed.run.err;
        // A full page, and the last one with three cards and three empty places.
        for (const auto& [page, cards] : {std::pair{1, 6}, std::pair{10, 3}}) {
            SCOPED_TRACE(page);
            const PixelImage image = printed.Page(page);
            const glm::vec2 paperMm = PrintLayout::PaperMm(paper);
            ASSERT_NEAR(image.width, paperMm.x * kDpi / 25.4f, 2);
            const float r = PrintLayout::CutRadiusMm();
            for (int place = 0; place < PrintLayout::kCardsPerPage; ++place) {
                SCOPED_TRACE(place);
                const glm::vec2 c = PrintLayout::CardCentreMm(paper, place);
                const Ring ring{image, c};
                // Paper, unless some other card's bleed reaches there.
                auto paperAt = [&](float radius, float deg) {
                    const glm::vec2 at = c + radius * glm::vec2(std::cos(glm::radians(deg)),
                                                                std::sin(glm::radians(deg)));
                    for (int other = 0; other < cards; ++other) {
                        if (other != place &&
                            glm::distance(at, PrintLayout::CardCentreMm(paper, other)) <
                                PrintLayout::BleedRadiusMm() + 1.0f)
                            return true;
                    }
                    return White(ring.At(radius, deg));
                };
                int misses = 0;
                for (float deg = 0; deg < 360; deg += 5) {
                    const bool bOk = place < cards ? ring.DarkestAcross(r, deg) < kLineLuma &&
                                                         NearEdgeColour(ring.At(r - 1.0f, deg)) &&
                                                         NearEdgeColour(ring.At(r + 1.5f, deg)) &&
                                                         paperAt(r + 5.0f, deg)
                                                   : paperAt(r, deg) && paperAt(r + 1.5f, deg);
                    misses += bOk ? 0 : 1;
                }
                EXPECT_EQ(misses, 0);
            }
        }
    }
}

TEST(PrintedDeck, ABadThemeLevelPaperOrPathGetsOneLineAndNoFile) {
    struct Case {
        const char* theme;
        const char* level;
        const char* paper;
        const char* out;  // in the test's folder
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"Nonesuch", "HARD", "a4", "deck.pdf", 2,
         "onematch: no theme called Nonesuch (there are Default, Food,"},
        {"Default", "EXPERT", "a4", "deck.pdf", 2, "onematch: --level needs EASY, NORMAL or HARD"},
        {"Default", "HARD", "a5", "deck.pdf", 2, "onematch: --paper needs a4 or letter"},
        {"Default", "HARD", "a4", "deck.png", 2, "onematch: --out needs a FILE.pdf"},
        {"Default", "HARD", "a4", "missing/deck.pdf", 1, "onematch: no folder "},
        {"Default", "HARD", "a4", "taken.pdf", 1, "onematch: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out + std::string(" ") + c.theme + " " + c.level + " " + c.paper);
        TempDir temp("onematch-print");
        fs::create_directories(temp.File("taken.pdf"));  // a folder where the file would go
        const Outcome run =
            Onematch({"--data-dir", temp.File("data"), "--print-deck", c.theme, "--level", c.level,
                      "--paper", c.paper, "--out", temp.File(c.out)});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err.rfind(c.says, 0), 0u) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // Nothing written beside: neither the file nor a part of it.
        std::vector<std::string> left;
        for (const auto& entry : fs::recursive_directory_iterator(temp.Path())) {
            if (entry.is_regular_file())
                left.push_back(entry.path().filename().string());
        }
        for (const std::string& name : left)
            EXPECT_EQ(name.find(".pdf"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace om
