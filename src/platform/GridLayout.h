#pragma once

#include "platform/LayoutGroup.h"
#include "platform/Rect.h"
#include "platform/Vec2.h"

namespace crostic {

// Children in a grid of equal cells, filled row by row from the start corner (upper right for a
// right-to-left grid); columns is the fixed column count (0: as many as fit).
// A long grid may hold only a window of its cells: its children then fill the cells from
// firstCell on, and the grid spans (and fits its size to) cellCount cells, as if it held them all.
class GridLayout : public ComponentOf<GridLayout, LayoutGroup> {
  public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 cellSpacing{0.0f, 0.0f};
    int columns = 0;
    bool startRight = false;
    int firstCell = 0;
    // 0: as many cells as laid-out children.
    int cellCount = 0;

    void Arrange() override;
    int ColumnCount() const;
    // Where a cell lies in the object's own space, as of its current size.
    Rect CellRect(int cell) const;

  protected:
    void Settings(std::vector<float>& out) const override;

  private:
    // The columns, the columns used and the size of the block of cells the grid spans.
    struct Block {
        int cols = 1;
        int usedCols = 0;
        Vec2 size;
    };
    Block Measure(int children) const;
    // A cell's upper-left corner inside the object's rect r.
    Vec2 TopLeft(const Block& block, const Rect& r, int cell) const;
};

}  // namespace crostic
