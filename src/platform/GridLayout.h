#pragma once

#include "platform/LayoutGroup.h"
#include "platform/Vec2.h"

namespace crostic {

// Children in a grid of equal cells, filled row by row from the start corner (upper right for a
// right-to-left grid); columns is the fixed column count (0: as many as fit).
class GridLayout : public ComponentOf<GridLayout, LayoutGroup> {
  public:
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 cellSpacing{0.0f, 0.0f};
    int columns = 0;
    bool startRight = false;

    void Arrange() override;
    int ColumnCount() const;

  protected:
    void Settings(std::vector<float>& out) const override;
};

}  // namespace crostic
