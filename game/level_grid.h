#pragma once
// One level as a grid of starting hit points; a cell of 0 or less is empty.

#include <vector>

namespace game {

class LevelGrid {
  public:
    LevelGrid(int rows, int cols) : rows_(rows), cols_(cols), cells_(rows * cols, 0) {}

    [[nodiscard]] int rows() const { return rows_; }
    [[nodiscard]] int cols() const { return cols_; }
    // Cells outside the grid read as empty.
    [[nodiscard]] int at(int row, int col) const {
        return inside(row, col) ? cells_[static_cast<std::size_t>(row * cols_ + col)] : 0;
    }
    // Writes outside the grid are ignored.
    void set(int row, int col, int hitPoints) {
        if (inside(row, col)) cells_[static_cast<std::size_t>(row * cols_ + col)] = hitPoints;
    }
    [[nodiscard]] int brickCount() const {
        int n = 0;
        for (int v : cells_)
            if (v >= 1) ++n;
        return n;
    }
    friend bool operator==(const LevelGrid&, const LevelGrid&) = default;

  private:
    [[nodiscard]] bool inside(int row, int col) const {
        return row >= 0 && row < rows_ && col >= 0 && col < cols_;
    }

    int rows_;
    int cols_;
    std::vector<int> cells_;
};

}  // namespace game
