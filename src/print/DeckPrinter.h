#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "print/PrintJob.h"

namespace om {

// Writes a deck as a PDF to cut out and play: its cards six to a page (PrintLayout), each with
// its edge colour as bleed, a thin cut circle, crop marks and its icons, then a page with the
// rules. The backs are left plain.
class DeckPrinter {
  public:
    // The PDF's bytes; false and a one-line reason when the job cannot be printed.
    static bool Render(const PrintJob& job, std::vector<uint8_t>& pdf, std::string* why);
    // A file name for the job: its title with only letters, digits and hyphens, the level
    // and the paper ("Sea-Animal-HARD-a4.pdf").
    static std::string FileName(const std::string& title, GameLevel level, Paper paper);
};

}  // namespace om
