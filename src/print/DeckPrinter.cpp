/*
 * Turns a deck into a PDF held in memory: pages of round cards to cut out, then a page of rules.
 * Render checks the job, loads the fonts, embeds one image per icon, draws the cards page by page,
 * adds the rules and copies the finished file into the caller's buffer. Positions are kept in
 * millimetres from the top left of the paper, and Sheet turns them into the PDF's points. libharu
 * reports trouble through OnError, which only records it, so Render asks Document::Failed after
 * each stage before relying on the results.
 */
#include "print/DeckPrinter.h"

#include <hpdf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "core/CardLayout.h"
#include "platform/scene/Random.h"
#include "platform/text/Tr.h"

namespace om {

namespace {

// A point is 1/72 inch and an inch is 25.4 mm, so 10 mm is about 28.35 points.
constexpr float kPointsPerMm = 72.0f / 25.4f;
// The card's edge and bleed: the grey violet of the game's card rim.
constexpr float kEdge[3] = {0.80f, 0.77f, 0.89f};
constexpr float kCutGrey = 0.35f;
constexpr float kCutWidthPt = 0.5f;
constexpr float kMarkWidthPt = 0.25f;

// libharu reports its errors to a handler; the first one is kept for the one-line reason.
struct Failure {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = 0;
};

// Returns to libharu, so the drawing code runs on until the next call to Failed. Later errors are
// often mere consequences of the first, which is why they do not replace it.
void OnError(HPDF_STATUS error, HPDF_STATUS detail, void* user) {
    auto* failure = static_cast<Failure*>(user);
    if (failure->error == HPDF_OK) {
        failure->error = error;
        failure->detail = detail;
    }
}

// Writes the low 16 bits as four digits, highest first, so 0x1017 keeps its usual form in the
// message.
std::string Hex(unsigned value) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "0x";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
    return out;
}

// One document, freed however the printing ends.
class Document {
  public:
    Document() : pdf(HPDF_New(OnError, &failure)) {}
    ~Document() {
        if (pdf)
            HPDF_Free(pdf);
    }
    // Not copyable: a copy would free the same PDF twice, and the library holds the address of
    // this object's failure.
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    HPDF_Doc pdf;
    Failure failure;

    // Counts a document that was never created as failed, so a false result also means pdf can be
    // used. The error stays recorded, so once failed, every later call fails too.
    bool Failed(std::string* why, const std::string& doing) const {
        if (pdf && failure.error == HPDF_OK)
            return false;
        if (why) {
            *why = pdf ? "the PDF library failed while " + doing + " (error " +
                             Hex(static_cast<unsigned>(failure.error)) + ", " +
                             std::to_string(failure.detail) + ")"
                       : "the PDF library cannot start";
        }
        return true;
    }
};

// Page coordinates: points from the bottom left, y up.
struct Sheet {
    HPDF_Page page;
    float heightMm;
    float X(float mm) const { return mm * kPointsPerMm; }
    // Flips the axis: on paper 297 mm high, 10 mm from the top is 287 mm from the bottom, about
    // 813.5 points. heightMm must therefore match the height set on the page.
    float Y(float mm) const { return (heightMm - mm) * kPointsPerMm; }
};

// Fills with whatever fill colour the page has at the moment, so callers set it first.
void Disc(const Sheet& s, glm::vec2 centre, float radiusMm) {
    HPDF_Page_Circle(s.page, s.X(centre.x), s.Y(centre.y), radiusMm * kPointsPerMm);
    HPDF_Page_Fill(s.page);
}

// An icon's picture as the PDF's image and its soft mask: colour without alpha, and alpha.
HPDF_Image LoadIcon(HPDF_Doc pdf, const Picture& picture) {
    const size_t pixels = picture.rgba.size();
    std::vector<HPDF_BYTE> rgb(pixels * 3), alpha(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        // Red sits in the lowest byte and alpha in the highest: 0x80112233 splits into red 0x33,
        // green 0x22, blue 0x11 and alpha 0x80.
        const uint32_t p = picture.rgba[i];
        rgb[i * 3] = static_cast<HPDF_BYTE>(p & 0xFF);
        rgb[i * 3 + 1] = static_cast<HPDF_BYTE>((p >> 8) & 0xFF);
        rgb[i * 3 + 2] = static_cast<HPDF_BYTE>((p >> 16) & 0xFF);
        alpha[i] = static_cast<HPDF_BYTE>(p >> 24);
    }
    const auto w = static_cast<HPDF_UINT>(picture.width);
    const auto h = static_cast<HPDF_UINT>(picture.height);
    HPDF_Image image = HPDF_LoadRawImageFromMem(pdf, rgb.data(), w, h, HPDF_CS_DEVICE_RGB, 8);
    HPDF_Image mask = HPDF_LoadRawImageFromMem(pdf, alpha.data(), w, h, HPDF_CS_DEVICE_GRAY, 8);
    // If either image failed, the error is already recorded, and Render tests for it before any
    // icon is drawn.
    if (image && mask)
        HPDF_Image_AddSMask(image, mask);
    return image;
}

void DrawIcon(const Sheet& s, HPDF_Image image, glm::vec2 centreMm,
              const PrintLayout::PlacedIcon& icon) {
    // The unit square of the image, scaled, turned about its middle and put in place.
    const float size = icon.sizeMm * kPointsPerMm;
    const float a = icon.degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(a) * size, n = std::sin(a) * size;
    const float x = s.X(centreMm.x + icon.offsetMm.x);
    const float y = s.Y(centreMm.y + icon.offsetMm.y);
    // Concat multiplies into the page's current matrix, so the state is saved and restored around
    // each icon; otherwise every icon would also carry the turns and shifts of those before it.
    HPDF_Page_GSave(s.page);
    // The unit square turns about its corner, so its middle lands at half of (c - n, n + c);
    // taking that away puts the middle on x, y. At size 100 and 0 degrees the shift is -50, -50;
    // at 90 degrees it is +50, -50.
    HPDF_Page_Concat(s.page, c, n, -n, c, x - 0.5f * (c - n), y - 0.5f * (n + c));
    HPDF_Page_ExecuteXObject(s.page, image);
    HPDF_Page_GRestore(s.page);
}

// Lines of text from the top of a box down; returns where the next line would start (mm).
float Paragraph(const Sheet& s, HPDF_Font font, float sizePt, float leftMm, float topMm,
                float widthMm, const std::string& text) {
    // At 12 points a line takes 16.2 points, about 5.7 mm.
    const float lineMm = sizePt * 1.35f / kPointsPerMm;
    // The font must be set before the loop below, because HPDF_Page_TextWidth measures with the
    // page's current font and size.
    HPDF_Page_SetFontAndSize(s.page, font, sizePt);
    HPDF_Page_SetTextLeading(s.page, sizePt * 1.35f);
    // Word by word, as many as fit the width on each line.
    std::vector<std::string> words;
    for (size_t at = 0; at < text.size();) {
        // At the last word find returns npos, which min turns into the end of the text. Repeated
        // spaces yield no empty words.
        const size_t end = std::min(text.find(' ', at), text.size());
        if (end > at)
            words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    float y = topMm;
    std::string line;
    auto flush = [&] {
        if (line.empty())
            return;
        HPDF_Page_BeginText(s.page);
        // The text's baseline lies 0.8 of a line below the line's top, so y can stand for the top
        // of the line throughout.
        HPDF_Page_TextOut(s.page, s.X(leftMm), s.Y(y + lineMm * 0.8f), line.c_str());
        HPDF_Page_EndText(s.page);
        y += lineMm;
        line.clear();
    };
    for (const std::string& word : words) {
        const std::string longer = line.empty() ? word : line + " " + word;
        // A line is written out only once the next word would overflow it. A single word wider
        // than the box is not broken; it gets a line of its own and runs over the edge.
        if (!line.empty() && HPDF_Page_TextWidth(s.page, longer.c_str()) > widthMm * kPointsPerMm) {
            flush();
            line = word;
        } else {
            line = longer;
        }
    }
    flush();
    return y;
}

void RulesPage(HPDF_Doc pdf, const PrintJob& job, HPDF_Font regular, HPDF_Font bold) {
    const glm::vec2 paper = PrintLayout::PaperMm(job.paper);
    Sheet s{HPDF_AddPage(pdf), paper.y};
    HPDF_Page_SetWidth(s.page, paper.x * kPointsPerMm);
    HPDF_Page_SetHeight(s.page, paper.y * kPointsPerMm);
    HPDF_Page_SetRGBFill(s.page, 0.16f, 0.14f, 0.25f);
    // Equal margins of 22 mm on both sides: paper 210 mm wide leaves 166 mm for the text.
    const float left = 22, width = paper.x - 44;
    const int cards = job.deck.Rows(), each = job.deck.Cols();
    // Each Paragraph returns where it ended and the next one starts from there, so a translation
    // that needs more lines pushes the rest down.
    float y = Paragraph(s, bold, 22, left, 24, width, TrFormat("OneMatch: {0}", {job.title}));
    y = Paragraph(
        s, regular, 12, left, y + 2, width,
        TrFormat("{0} deck, {1} cards of {2} pictures. Any two cards share exactly one "
                 "picture.",
                 {Tr(LevelName(job.level)), std::to_string(cards), std::to_string(each)}));
    struct Section {
        const char* heading;
        std::vector<const char*> lines;
    };
    // The table holds the keys only; the loop below passes each one through Tr as it is drawn.
    const Section sections[] = {
        {TrKey("Cutting"),
         {TrKey("Cut each card along its thin circle. The coloured edge beyond the circle is "
                "there so that a cut a little outside the line still looks clean; the short "
                "marks at the corners frame each card's square for a circle cutter."),
          TrKey("The backs are plain: print on one side of the paper only.")}},
        {TrKey("Playing, two or more players"),
         {TrKey("1. Shuffle the cards. Deal one card face down to each player and stack the rest "
                "face up in the middle."),
          TrKey("2. Everyone turns their card over at once. Find the one picture your card "
                "shares with the middle card, say its name, and take the middle card onto your "
                "card: it is your new card, and the next middle card shows."),
          TrKey("3. Name a picture that is not on both cards and you sit out the next middle "
                "card."),
          TrKey("4. When the middle stack is gone, the player holding the most cards wins.")}},
        {TrKey("Playing alone"),
         {TrKey("Stack the cards face up and keep one in your hand. Find the shared picture, put "
                "your card under the stack and take the top one: how many can you match in a "
                "minute?")}},
    };
    for (const Section& section : sections) {
        y = Paragraph(s, bold, 15, left, y + 8, width, Tr(section.heading));
        for (const char* line : section.lines)
            y = Paragraph(s, regular, 12, left, y + 2, width, Tr(line));
    }
}

}  // namespace

// Keeps ASCII letters and digits and turns each run of other characters into one hyphen, with none
// at either end: "Zoo & Farm!" becomes "Zoo-Farm". The bytes of an accented letter count as
// others, so "Café 2" becomes "Caf-2". A title with nothing left becomes "Deck".
std::string DeckPrinter::FileName(const std::string& title, GameLevel level, Paper paper) {
    std::string stem;
    for (char c : title) {
        const auto u = static_cast<unsigned char>(c);
        if ((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            stem += c;
        } else if (!stem.empty() && stem.back() != '-') {
            stem += '-';
        }
    }
    while (!stem.empty() && stem.back() == '-')
        stem.pop_back();
    if (stem.empty())
        stem = "Deck";
    return stem + "-" + LevelName(level) + "-" + PrintLayout::PaperName(paper) + ".pdf";
}

// Returns true only with the complete file in out. A failure before the final copy leaves out as
// it was, and a failure during the copy empties it. The reason is written only when why is given.
bool DeckPrinter::Render(const PrintJob& job, std::vector<uint8_t>& out, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why)
            *why = reason;
        return false;
    };
    const size_t slots = CardLayout::SlotOffsets(job.level).size();
    if (slots == 0)
        return fail("no deck to print at that level");
    // The icons are placed by the level's layout, so each deck row must hold exactly as many
    // pictures as the level has slots.
    if (job.deck.Empty() || static_cast<size_t>(job.deck.Cols()) != slots)
        return fail("the deck does not match the level's cards");
    if (!job.picture)
        return fail("no pictures for the icons");

    Document doc;
    if (doc.Failed(why, "starting"))
        return false;
    // Set before any image or page exists, because libharu applies the mode to streams as they are
    // created.
    HPDF_SetCompressionMode(doc.pdf, HPDF_COMP_ALL);
    HPDF_SetInfoAttr(doc.pdf, HPDF_INFO_CREATOR, "OneMatch");
    // Registers the "UTF-8" encoding that HPDF_GetFont asks for below, so it has to come first.
    // HPDF_TRUE embeds the fonts, so the file prints alike where they are not installed.
    HPDF_UseUTFEncodings(doc.pdf);
    const char* regularName = HPDF_LoadTTFontFromFile(doc.pdf, job.fontFile.c_str(), HPDF_TRUE);
    const char* boldName = HPDF_LoadTTFontFromFile(doc.pdf, job.boldFontFile.c_str(), HPDF_TRUE);
    // Tested apart from Failed so that the message names the font files and not just an error
    // code.
    if (!regularName || !boldName)
        return fail("cannot read the fonts " + job.fontFile + " and " + job.boldFontFile);
    HPDF_Font regular = HPDF_GetFont(doc.pdf, regularName, "UTF-8");
    HPDF_Font bold = HPDF_GetFont(doc.pdf, boldName, "UTF-8");
    if (doc.Failed(why, "loading the fonts"))
        return false;
    // Titles are UTF-8; the document's own title field takes the printable part.
    HPDF_SetInfoAttr(doc.pdf, HPDF_INFO_TITLE, FileName(job.title, job.level, job.paper).c_str());

    // Each icon's picture once, in icon order, drawn wherever the deck shows it.
    std::set<int> numbers;
    // The set drops repeats, so an icon found on eight cards is fetched and embedded once, and it
    // keeps the numbers in ascending order.
    for (int r = 0; r < job.deck.Rows(); ++r) {
        for (int c = 0; c < job.deck.Cols(); ++c)
            numbers.insert(job.deck.At(r, c));
    }
    std::map<int, HPDF_Image> images;
    for (int number : numbers) {
        Picture picture;
        std::string reason;
        if (!job.picture(number, picture, &reason))
            return fail("icon " + std::to_string(number) + ": " + reason);
        // DrawIcon scales both sides by one size, so anything but a square would be distorted. The
        // pixel count must match because LoadIcon passes libharu the width and height along with
        // buffers sized from rgba.
        if (picture.Empty() || picture.width != picture.height ||
            picture.rgba.size() != static_cast<size_t>(picture.width) * picture.height)
            return fail("icon " + std::to_string(number) + ": not a square picture");
        images[number] = LoadIcon(doc.pdf, picture);
        if (doc.Failed(why, "adding icon " + std::to_string(number)))
            return false;
    }

    // One generator serves all the cards. Creating it anew for each card would start every card
    // from the same random sequence.
    Random rng(job.seed);
    const glm::vec2 paper = PrintLayout::PaperMm(job.paper);
    const int cards = job.deck.Rows();
    for (int first = 0; first < cards; first += PrintLayout::kCardsPerPage) {
        Sheet s{HPDF_AddPage(doc.pdf), paper.y};
        HPDF_Page_SetWidth(s.page, paper.x * kPointsPerMm);
        HPDF_Page_SetHeight(s.page, paper.y * kPointsPerMm);
        // The last page takes what is left: at six to a page, a deck of 55 cards ends with a page
        // of one.
        const int count = std::min(PrintLayout::kCardsPerPage, cards - first);
        // Every bleed before any card's face: a neighbour's bleed meets the cut line.
        HPDF_Page_SetRGBFill(s.page, kEdge[0], kEdge[1], kEdge[2]);
        for (int i = 0; i < count; ++i)
            Disc(s, PrintLayout::CardCentreMm(job.paper, i), PrintLayout::BleedRadiusMm());
        // The white face stops kEdgeBandMm short of the cut circle, so a coloured band remains on
        // the card after cutting.
        HPDF_Page_SetRGBFill(s.page, 1, 1, 1);
        for (int i = 0; i < count; ++i) {
            Disc(s, PrintLayout::CardCentreMm(job.paper, i),
                 PrintLayout::CutRadiusMm() - PrintLayout::kEdgeBandMm);
        }
        // The cut line is drawn after the faces and bleeds of the whole page, so no neighbour's
        // disc can cover it.
        HPDF_Page_SetRGBStroke(s.page, kCutGrey, kCutGrey, kCutGrey);
        HPDF_Page_SetLineWidth(s.page, kCutWidthPt);
        for (int i = 0; i < count; ++i) {
            const glm::vec2 c = PrintLayout::CardCentreMm(job.paper, i);
            HPDF_Page_Circle(s.page, s.X(c.x), s.Y(c.y), PrintLayout::CutRadiusMm() * kPointsPerMm);
            HPDF_Page_Stroke(s.page);
        }
        HPDF_Page_SetRGBStroke(s.page, 0, 0, 0);
        // Colour and width are set before the first MoveTo, since libharu does not accept them
        // while a path is open. The marks of all the cards then form one path, drawn by the single
        // Stroke after the loop.
        HPDF_Page_SetLineWidth(s.page, kMarkWidthPt);
        for (int i = 0; i < count; ++i) {
            for (const auto& [from, to] :
                 PrintLayout::CropMarks(PrintLayout::CardCentreMm(job.paper, i))) {
                HPDF_Page_MoveTo(s.page, s.X(from.x), s.Y(from.y));
                HPDF_Page_LineTo(s.page, s.X(to.x), s.Y(to.y));
            }
        }
        HPDF_Page_Stroke(s.page);
        for (int i = 0; i < count; ++i) {
            const glm::vec2 c = PrintLayout::CardCentreMm(job.paper, i);
            // Icons come last and so lie on top of the faces. first + i turns the place on the
            // page into the deck row, and every number in that row was loaded into images above.
            for (const PrintLayout::PlacedIcon& icon :
                 PrintLayout::CardIcons(job.level, job.deck.Row(first + i), rng))
                DrawIcon(s, images[icon.number], c, icon);
        }
        if (doc.Failed(why, "drawing page " + std::to_string(first / 6 + 1)))
            return false;
    }
    RulesPage(doc.pdf, job, regular, bold);
    if (doc.Failed(why, "writing the rules"))
        return false;

    // Tests the recorded failure as well as the result, so an error noted earlier also stops the
    // file from being handed over.
    if (HPDF_SaveToStream(doc.pdf) != HPDF_OK || doc.failure.error != HPDF_OK) {
        doc.Failed(why, "saving");
        return false;
    }
    // Rewinds the stream to its start, from which the read below takes the whole file.
    HPDF_ResetStream(doc.pdf);
    out.assign(HPDF_GetStreamSize(doc.pdf), 0);
    auto size = static_cast<HPDF_UINT32>(out.size());
    const HPDF_STATUS read = HPDF_ReadFromStream(doc.pdf, out.data(), &size);
    // size goes in as the room available and comes back as the bytes read. Reaching the end of the
    // stream is fine, but a count short of the expected size means an incomplete file.
    if ((read != HPDF_OK && read != HPDF_STREAM_EOF) || size != out.size()) {
        out.clear();
        return fail("the PDF library could not hand over the file");
    }
    out.resize(size);
    return true;
}

}  // namespace om
