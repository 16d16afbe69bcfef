/*
 * Takes the print dialog from opening to a saved file. Open stores the theme, counts its pictures
 * and settles a level; ChooseLevel and ChoosePaper change the choice, and ShowChoices repaints the
 * buttons from it. Print either posts PrintNow or, while a built-in theme's print atlas is being
 * fetched, raises bWaitingForPictures, which Update polls until PrintNow can run. PrintNow has
 * render make the PDF, offers it to the player and reports the outcome in the status line.
 */
#include "themes/PrintPopup.h"

#include "core/CardIconConfig.h"
#include "platform/scene/Engine.h"
#include "platform/text/Tr.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "themes/PlayerDecks.h"
#include "themes/ThemePictures.h"

namespace om {

namespace {

// Button colours for the current choice, for one that can be picked, and for a level the theme has
// too few pictures for.
const Color kChosen = Color::Rgba8(139, 0, 255);
const Color kOther = Color::Rgba8(150, 140, 175);
const Color kCannot = Color::Rgba8(214, 210, 226);

// Both arrays are in button order, as ShowChoices pairs entry i with button i. The levels must
// also run from least to most symbols, or the loop in Open would not end on the largest that fits.
constexpr GameLevel kLevels[] = {GameLevel::EASY, GameLevel::NORMAL, GameLevel::HARD};
constexpr PrintPopup::PaperChoice kPapers[] = {PrintPopup::PaperChoice::A4,
                                               PrintPopup::PaperChoice::Letter};

void Paint(const Ref<Button>& button, const Color& color) {
    if (!button)
        return;
    if (auto* image = button->gameObject->GetComponent<Image>())
        image->color = color;
}

// Null without a PlayerDecks instance; ThemePictures then answers for the built-in themes alone.
PlayerDeckStore* Decks() {
    PlayerDecks* decks = PlayerDecks::Instance();
    return decks ? &decks->Store() : nullptr;
}

}  // namespace

std::vector<RequiredRef> PrintPopup::RequiredRefs() const {
    bool bButtons = levelButtons.size() == 3 && paperButtons.size() == 2;
    for (const auto& b : levelButtons)
        bButtons = bButtons && b;
    for (const auto& b : paperButtons)
        bButtons = bButtons && b;
    return {{"root", root},
            {"titleText", titleText},
            {"buttons", bButtons},
            {"printButton", printButton},
            {"status", status}};
}

bool PrintPopup::IsOpen() const {
    return root && root->ActiveSelf();
}

void PrintPopup::Open(GameIcon shown) {
    theme = shown;
    picturesHeld = ThemePictures::PictureCount(theme, Decks());
    // The largest level the pictures fill is the first choice.
    level = GameLevel::EASY;
    // There is no break, so the last level that fits wins. When not even EASY fits, level stays
    // EASY and Print turns it down.
    for (GameLevel l : kLevels) {
        if (picturesHeld >= CardIconConfig::IconsOfLevel(l))
            level = l;
    }
    // Drops a wait left by an earlier Print; Update would otherwise print the newly opened theme
    // unasked.
    bWaitingForPictures = false;
    if (titleText)
        titleText->text = ThemePictures::Title(theme, Decks());
    if (status) {
        status->text =
            picturesHeld >= CardIconConfig::IconsOfLevel(GameLevel::EASY)
                ? Tr("Six cards a page, then the rules.")
                : TrFormat("A deck needs {0} symbols to print.",
                           {std::to_string(CardIconConfig::IconsOfLevel(GameLevel::EASY))});
    }
    if (root)
        root->SetActive(true);
    ShowChoices();
}

void PrintPopup::Close() {
    bWaitingForPictures = false;
    if (root)
        root->SetActive(false);
}

void PrintPopup::ChooseLevel(GameLevel chosen) {
    // A refused choice leaves the level and the colours as they were and changes just the status
    // line: if a level needed 31 symbols and 20 were held, it would ask for 11 more.
    if (picturesHeld < CardIconConfig::IconsOfLevel(chosen)) {
        if (status) {
            const int need = CardIconConfig::IconsOfLevel(chosen);
            status->text = TrFormat(
                "{0} needs {1} symbols: {2} more.",
                {Tr(LevelName(chosen)), std::to_string(need), std::to_string(need - picturesHeld)});
        }
        return;
    }
    level = chosen;
    ShowChoices();
}

void PrintPopup::ChoosePaper(PaperChoice chosen) {
    paper = chosen;
    ShowChoices();
}

void PrintPopup::ShowChoices() {
    for (size_t i = 0; i < levelButtons.size() && i < std::size(kLevels); ++i) {
        const bool bFills = picturesHeld >= CardIconConfig::IconsOfLevel(kLevels[i]);
        // Too few pictures outranks being chosen, so the EASY fallback from Open is painted
        // kCannot when the theme cannot fill it.
        Paint(levelButtons[i], !bFills ? kCannot : kLevels[i] == level ? kChosen : kOther);
    }
    for (size_t i = 0; i < paperButtons.size() && i < std::size(kPapers); ++i)
        Paint(paperButtons[i], kPapers[i] == paper ? kChosen : kOther);
}

void PrintPopup::Print() {
    // ChooseLevel makes the same test and refuses too; it is called here for its message about the
    // missing symbols.
    if (picturesHeld < CardIconConfig::IconsOfLevel(level))
        return ChooseLevel(level);
    if (status)
        status->text = Tr("Making the PDF...");
    // A built-in theme's print pictures may come later (a page fetches them when first
    // asked); the printing waits for them, and takes the screen's if they never come.
    if (IsBuiltInTheme(theme)) {
        // Update builds this path again to see whether the file has come, so the two must change
        // together.
        const std::string file = "print/theme" + std::to_string(static_cast<int>(theme)) + ".png";
        PlayerFiles* files = Engine::Get().Files();
        if (!Engine::Get().GetAssets().Exists(file) && files && files->FetchAsset(file)) {
            bWaitingForPictures = true;
            return;
        }
    }
    Engine::Get().Post([self = Ref<PrintPopup>(this)] {
        if (self)
            self->PrintNow();
    });
}

void PrintPopup::Update() {
    if (!bWaitingForPictures)
        return;
    const std::string file = "print/theme" + std::to_string(static_cast<int>(theme)) + ".png";
    PlayerFiles* files = Engine::Get().Files();
    // The wait ends when the file is there, when its fetch is over without it, or when there is
    // nothing to ask. Clearing the flag keeps the next frame from printing again.
    if (Engine::Get().GetAssets().Exists(file) || !files || !files->Fetching(file)) {
        bWaitingForPictures = false;
        PrintNow();
    }
}

void PrintPopup::PrintNow() {
    PlayerFiles* files = Engine::Get().Files();
    auto say = [this](const std::string& line) {
        if (status)
            status->text = line;
        DebugLog("Print: " + line);
    };
    // render is empty until the scene sets it, and calling an empty std::function throws.
    if (!render || !files)
        return say(Tr("Cannot print here."));
    std::vector<uint8_t> pdf;
    std::string fileName, why, where;
    if (!render(theme, level, paper, pdf, fileName, &why))
        return say(TrFormat("Cannot print: {0}", {why}));
    if (!files->Offer(fileName, pdf, &where, &why))
        return say(TrFormat("Cannot save the PDF: {0}", {why}));
    say(TrFormat("Saved to {0}", {where}));
}

}  // namespace om
