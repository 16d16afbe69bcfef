#pragma once

#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "print/PrintLayout.h"

namespace om {

class Button;
class GameObject;
class Text;

// The popup that prints a theme or a player's deck: the level (only those its pictures
// fill), the paper, and Print, which makes the PDF and hands it to the player (a file in
// the data folder on a desktop, a download on a page).
class PrintPopup : public Component {
  public:
    std::vector<RequiredRef> RequiredRefs() const override;
    void Update() override;

    void Open(GameIcon theme);
    void Close();
    bool IsOpen() const;
    void ChooseLevel(GameLevel level);
    void ChoosePaper(Paper paper);
    // Says it is printing, then prints at the next frame, once that line is on the screen.
    void Print();

    GameIcon Theme() const { return theme; }
    GameLevel Level() const { return level; }
    Paper PaperSize() const { return paper; }

    // Scene references: the popup's root, its title, the three level buttons (EASY, NORMAL,
    // HARD), the two paper buttons (A4, Letter), the Print button and the status line.
    Ref<GameObject> root;
    Ref<Text> titleText;
    std::vector<Ref<Button>> levelButtons;
    std::vector<Ref<Button>> paperButtons;
    Ref<Button> printButton;
    Ref<Text> status;

  private:
    void ShowChoices();
    void PrintNow();
    GameIcon theme = GameIcon::DEFAULT;
    GameLevel level = GameLevel::HARD;
    Paper paper = Paper::A4;
    int picturesHeld = 0;
    // The page fetches a built-in theme's print pictures when first asked; printing waits.
    bool bWaitingForPictures = false;
};

}  // namespace om
