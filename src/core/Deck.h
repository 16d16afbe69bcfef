#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace om {

// A table of icon numbers: one row per card, one column per icon slot, row-major.
class Deck {
  public:
    Deck() = default;
    Deck(int rowCount, int columnCount)
        : rows(rowCount),
          cols(columnCount),
          cells(static_cast<size_t>(rowCount) * static_cast<size_t>(columnCount), 0) {}

    int Rows() const { return rows; }
    int Cols() const { return cols; }
    bool Empty() const { return rows == 0; }

    int32_t& At(int row, int slot) { return cells[Index(row, slot)]; }
    int32_t At(int row, int slot) const { return cells[Index(row, slot)]; }

    // Row r, slot by slot.
    std::vector<int32_t> Row(int row) const {
        return {cells.begin() + Index(row, 0), cells.begin() + Index(row, 0) + cols};
    }

    // Exchanges two cards slot by slot; the slot order of each card is kept.
    void SwapRows(int a, int b) {
        for (int s = 0; s < cols; ++s)
            std::swap(At(a, s), At(b, s));
    }

    bool operator==(const Deck&) const = default;

  private:
    size_t Index(int row, int slot) const {
        return static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(slot);
    }

    int rows = 0;
    int cols = 0;
    std::vector<int32_t> cells;
};

}  // namespace om
