#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace om {

class Button;
class GameObject;
class Text;

// The popup that prints a theme or a player's deck: the level (only those its pictures
// fill), the paper, and Print, which has the PDF made (by render, which the scene gives it)
// and hands it to the player (a file in the data folder on a desktop, a download on a page).
class PrintPopup : public Component {
  public:
    std::vector<RequiredRef> RequiredRefs() const override;
    void Update() override;

    void Open(GameIcon theme);
    void Close();
    bool IsOpen() const;
    void ChooseLevel(GameLevel level);
    // The papers, in the order of their buttons.
    enum class PaperChoice { A4 = 0, Letter = 1 };
    void ChoosePaper(PaperChoice paper);
    // Says it is printing, then prints at the next frame, once that line is on the screen.
    void Print();

    GameIcon Theme() const { return theme; }
    GameLevel Level() const { return level; }
    PaperChoice PaperSize() const { return paper; }

    // Scene references: the popup's root, its title, the three level buttons (EASY, NORMAL,
    // HARD), the two paper buttons (A4, Letter), the Print button and the status line.
    Ref<GameObject> root;
    Ref<Text> titleText;
    std::vector<Ref<Button>> levelButtons;
    std::vector<Ref<Button>> paperButtons;
    Ref<Button> printButton;
    Ref<Text> status;
    // Makes the PDF of a theme's deck at a level on a paper, and names its file; false and a
    // one-line reason when it cannot.
    std::function<bool(GameIcon theme, GameLevel level, PaperChoice paper,
                       std::vector<uint8_t>& pdf, std::string& fileName, std::string* why)>
        render;

  private:
    void ShowChoices();
    void PrintNow();
    GameIcon theme = GameIcon::DEFAULT;
    GameLevel level = GameLevel::HARD;
    PaperChoice paper = PaperChoice::A4;
    int picturesHeld = 0;
    // The page fetches a built-in theme's print pictures when first asked; printing waits.
    bool bWaitingForPictures = false;
};

}  // namespace om
