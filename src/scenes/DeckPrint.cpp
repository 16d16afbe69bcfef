/*
 * A theme, a level and a paper are turned into a print job, and by Render into a PDF with its file
 * name. MakeJob checks the theme, the level and the number of symbols before it loads pictures,
 * and writes the job only once they are loaded. Render runs MakeJob and then DeckPrinter; if
 * either fails, fileName stays untouched.
 */
#include "scenes/DeckPrint.h"

#include <memory>
#include <vector>

#include "core/CardIconConfig.h"
#include "core/DummyCardInfo.h"
#include "platform/text/Tr.h"
#include "print/DeckPrinter.h"
#include "themes/PlayerPictures.h"
#include "themes/ThemePictures.h"

namespace om {

namespace {
// Returns false in each case, so a caller can give the reason and leave in one statement; why may
// be null.
bool Fail(std::string* why, const std::string& reason) {
    if (why)
        *why = reason;
    return false;
}
}  // namespace

bool DeckPrint::MakeJob(GameIcon theme, GameLevel level, Paper paper, const PictureCodec& codec,
                        const std::string& assetDir, const PlayerDeckStore* decks, PrintJob& job,
                        std::string* why, std::string* note) {
    const std::string title = ThemePictures::Title(theme, decks);
    if (title.empty())
        return Fail(why, Tr("no such theme"));
    const int need = CardIconConfig::IconsOfLevel(level);
    if (need == 0)
        return Fail(why, "no deck at that level");
    const int have = ThemePictures::PictureCount(theme, decks);
    if (have < need) {
        // If a theme held 40 symbols and the level needed 57, the message would end with 17 more.
        return Fail(why, TrFormat("{0} holds {1} symbols: {2} needs {3} ({4} more)",
                                  {title, std::to_string(have), Tr(LevelName(level)),
                                   std::to_string(need), std::to_string(need - have)}));
    }
    // The pictures are shared because the job's picture function is used after this call has
    // returned, and copies of that function then use the same set.
    auto pictures = std::make_shared<std::vector<Picture>>();
    if (!ThemePictures::Pictures(theme, need, PlayerPictures::kSide, codec, assetDir, decks,
                                 *pictures, why, note))
        return false;
    job = PrintJob{};
    job.title = title;
    job.level = level;
    job.paper = paper;
    job.deck = DummyCardInfo::TableOf(level);
    job.fontFile = assetDir + "/fonts/DejaVuSans.ttf";
    job.boldFontFile = assetDir + "/fonts/DejaVuSans-Bold.ttf";
    job.picture = [pictures](int number, Picture& out, std::string* reason) {
        // Icon numbers count from 1 and the vector from 0, so icon 1 is element 0; a 0 or a number
        // past the end fails with a reason.
        if (number < 1 || number > static_cast<int>(pictures->size()))
            return Fail(reason, "no picture for icon " + std::to_string(number));
        out = (*pictures)[static_cast<size_t>(number - 1)];
        return true;
    };
    return true;
}

bool DeckPrint::Render(GameIcon theme, GameLevel level, Paper paper, const PictureCodec& codec,
                       const std::string& assetDir, const PlayerDeckStore* decks,
                       std::vector<uint8_t>& pdf, std::string& fileName, std::string* why,
                       std::string* note) {
    PrintJob job;
    if (!MakeJob(theme, level, paper, codec, assetDir, decks, job, why, note))
        return false;
    if (!DeckPrinter::Render(job, pdf, why))
        return false;
    fileName = DeckPrinter::FileName(job.title, level, paper);
    return true;
}

}  // namespace om
