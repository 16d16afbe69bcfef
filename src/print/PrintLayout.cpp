/*
 * Computes where everything on a printed page goes, in pure arithmetic with no drawing and no
 * stored state. Paper size and place give a card's centre; that centre then gives the crop marks,
 * while the icons are offsets that hold for whichever centre the card has. World units become
 * millimetres through one scale, so the icons keep the proportions of the game's card.
 */
#include "print/PrintLayout.h"

#include <algorithm>
#include <cctype>

#include "core/CardLayout.h"
#include "platform/scene/Random.h"

namespace om {

// The ratio of the two diameters: a card's world diameter times this gives exactly the 85 mm cut.
float PrintLayout::MmPerUnit() {
    return kCutDiameterMm / CardLayout::kCardDiameter;
}

glm::vec2 PrintLayout::PaperMm(Paper paper) {
    return paper == Paper::Letter ? glm::vec2(215.9f, 279.4f) : glm::vec2(210.0f, 297.0f);
}

const char* PrintLayout::PaperName(Paper paper) {
    return paper == Paper::Letter ? "letter" : "a4";
}

std::optional<Paper> PrintLayout::PaperNamed(const std::string& name) {
    std::string lower = name;
    // The cast to unsigned char matters because tolower is undefined for negative values. Only
    // case is forgiven: "A4" matches, "a4 " does not.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "a4")
        return Paper::A4;
    if (lower == "letter")
        return Paper::Letter;
    return std::nullopt;
}

glm::vec2 PrintLayout::CardCentreMm(Paper paper, int place) {
    // The block of six, centred on the page.
    const glm::vec2 page = PaperMm(paper);
    // On A4 the first centre is (105 - 44, 148.5 - 88) = (61, 60.5), so place 3, column 1 of row
    // 1, lies at (149, 148.5).
    const glm::vec2 first =
        page * 0.5f - glm::vec2((kColumns - 1) * kPitchMm * 0.5f, (kRows - 1) * kPitchMm * 0.5f);
    return first + glm::vec2(static_cast<float>(place % kColumns) * kPitchMm,
                             static_cast<float>(place / kColumns) * kPitchMm);
}

std::vector<std::pair<glm::vec2, glm::vec2>> PrintLayout::CropMarks(glm::vec2 c) {
    const float r = CutRadiusMm();
    const float near = kMarkGapMm, far = kMarkGapMm + kMarkLengthMm;
    std::vector<std::pair<glm::vec2, glm::vec2>> marks;
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            const glm::vec2 corner = c + glm::vec2(sx * r, sy * r);
            // Along the vertical tangent, away from the card's middle row...
            marks.emplace_back(corner + glm::vec2(0, sy * near), corner + glm::vec2(0, sy * far));
            // ... and along the horizontal one.
            marks.emplace_back(corner + glm::vec2(sx * near, 0), corner + glm::vec2(sx * far, 0));
        }
    }
    return marks;
}

std::vector<PrintLayout::PlacedIcon> PrintLayout::CardIcons(GameLevel level,
                                                            const std::vector<int32_t>& row,
                                                            Random& rng) {
    const std::vector<glm::vec3> slots = CardLayout::SlotOffsets(level);
    const float mm = MmPerUnit();
    std::vector<PlacedIcon> icons;
    for (size_t s = 0; s < row.size() && s < slots.size(); ++s) {
        // One look is drawn per placed icon, so the sheets repeat for a seed only if cards and
        // slots are visited in the same order.
        const CardLayout::IconLook look = CardLayout::RandomIconLook(rng);
        PlacedIcon icon;
        icon.number = row[s];
        // World y points up and page y down, hence the sign change.
        icon.offsetMm = glm::vec2(slots[s].x, -slots[s].y) * mm;
        icon.degrees = look.degrees;
        icon.sizeMm = CardLayout::IconPictureUnits() * look.scale * mm;
        icons.push_back(icon);
    }
    return icons;
}

float PrintLayout::LargestIconMm() {
    return CardLayout::IconPictureUnits() * CardLayout::kMaxIconScale * MmPerUnit();
}

}  // namespace om
