#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEnums.h"

namespace om {

class Random;

enum class Paper { A4, Letter };

// Where a printed deck's cards, marks and icons lie, in millimetres from the page's top left
// corner (y down), for both papers: six cards a page, two across and three down, each a
// circle 85 mm across with 3 mm of its edge colour beyond the cut. The icons lie as the game
// deals them: the card's slot anchors, turns and sizes (CardLayout), scaled from the card's
// world size to the printed one.
class PrintLayout {
  public:
    static constexpr float kCutDiameterMm = 85.0f;
    static constexpr float kBleedMm = 3.0f;
    // Neighbours' bleeds meet between them and never reach the other's cut: the largest
    // cards that fit three down on Letter with room for the marks.
    static constexpr float kPitchMm = 88.0f;
    static constexpr int kColumns = 2;
    static constexpr int kRows = 3;
    static constexpr int kCardsPerPage = kColumns * kRows;
    // The card's edge colour, inside the cut as a band this wide and beyond it as the bleed.
    static constexpr float kEdgeBandMm = 2.0f;
    // Crop marks: short lines on the tangents of the card's square, from its corners
    // outwards, clear of every bleed.
    static constexpr float kMarkGapMm = 1.0f;
    static constexpr float kMarkLengthMm = 4.0f;

    static float CutRadiusMm() { return kCutDiameterMm * 0.5f; }
    static float BleedRadiusMm() { return CutRadiusMm() + kBleedMm; }
    // Millimetres on paper to one world unit of the game's card.
    static float MmPerUnit();

    static glm::vec2 PaperMm(Paper paper);
    // The paper's name on the command line ("a4", "letter"), and back.
    static const char* PaperName(Paper paper);
    static std::optional<Paper> PaperNamed(const std::string& name);

    static int PageCount(int cards) { return (cards + kCardsPerPage - 1) / kCardsPerPage; }
    // The centre of the card in that place of a page (0 to 5, row by row from the top left).
    static glm::vec2 CardCentreMm(Paper paper, int place);
    // The crop marks of a card centred there, each a line from one point to another.
    static std::vector<std::pair<glm::vec2, glm::vec2>> CropMarks(glm::vec2 centreMm);

    struct PlacedIcon {
        int number = 0;
        glm::vec2 offsetMm{0.0f};  // from the card's centre, y down
        float degrees = 0;         // turned counter-clockwise, as the game turns it
        float sizeMm = 0;          // the picture's side
    };
    // The icons of one card of that level, slot by slot, each with the next look from rng.
    static std::vector<PlacedIcon> CardIcons(GameLevel level, const std::vector<int32_t>& row,
                                             Random& rng);
    // The largest side an icon can be printed at.
    static float LargestIconMm();
};

}  // namespace om
