#include "platform/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/ScreenObject.h"

namespace crostic {

int GridLayout::ColumnCount() const {
    if (columns > 0) {
        return columns;
    }
    const float width = Object().Size().x - padding.left - padding.right;
    return std::max(1, static_cast<int>(std::floor((width + cellSpacing.x) / (cellSize.x + cellSpacing.x))));
}

namespace {

// The cells a grid spans: its window of children from the first cell, or cellCount if more.
int SpannedCells(int firstCell, int cellCount, int children) {
    return std::max(cellCount, std::max(0, firstCell) + children);
}

}  // namespace

GridLayout::Block GridLayout::Measure(int children) const {
    Block block;
    block.cols = ColumnCount();
    const int total = SpannedCells(firstCell, cellCount, children);
    const int rows = total == 0 ? 0 : (total + block.cols - 1) / block.cols;
    block.usedCols = std::min(block.cols, total);
    block.size = {block.usedCols * cellSize.x + std::max(0, block.usedCols - 1) * cellSpacing.x,
                  rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y};
    return block;
}

Vec2 GridLayout::TopLeft(const Block& block, const Rect& r, int cell) const {
    const float availW = r.width - padding.left - padding.right;
    const float availH = r.height - padding.top - padding.bottom;
    const float x0 = padding.left + (availW - block.size.x) * HorizontalFactor();
    const float y0 = padding.top + (availH - block.size.y) * VerticalFactor();
    int col = cell % block.cols;
    const int row = cell / block.cols;
    if (startRight) {
        col = block.usedCols - 1 - col;
    }
    return {r.x + x0 + col * (cellSize.x + cellSpacing.x),
            r.y + r.height - y0 - row * (cellSize.y + cellSpacing.y)};
}

Rect GridLayout::CellRect(int cell) const {
    // A window of cells spans cellCount whichever of its children are laid out: spare the count.
    const bool window = cellCount >= std::max(0, firstCell) + Object().ChildCount();
    const Block block = Measure(window ? 0 : static_cast<int>(LaidOutChildren().size()));
    const Vec2 corner = TopLeft(block, Object().LocalRect(), std::max(0, cell));
    return Rect{corner.x, corner.y - cellSize.y, cellSize.x, cellSize.y};
}

void GridLayout::Arrange() {
    const std::vector<ScreenObject*> children = LaidOutChildren();
    ScreenObject& self = Object();
    const int n = static_cast<int>(children.size());
    const Block block = Measure(n);
    if (fitHeight || fitWidth) {
        const Vec2 size = self.Size();
        self.SetSize({fitWidth ? block.size.x + padding.left + padding.right : size.x,
                      fitHeight ? block.size.y + padding.top + padding.bottom : size.y});
    }
    const Rect r = self.LocalRect();
    const int first = std::max(0, firstCell);
    for (int i = 0; i < n; ++i) {
        ScreenObject* child = children[static_cast<size_t>(i)];
        const Vec2 corner = TopLeft(block, r, first + i);
        child->SetSize(cellSize);
        const Vec2 pivot = child->Transform().pivot;
        child->SetLocalPosition({corner.x + pivot.x * cellSize.x, corner.y - (1.0f - pivot.y) * cellSize.y});
    }
}

void GridLayout::Settings(std::vector<float>& out) const {
    out.insert(out.end(),
               {cellSize.x, cellSize.y, cellSpacing.x, cellSpacing.y, static_cast<float>(columns),
                startRight ? 1.0f : 0.0f, static_cast<float>(firstCell), static_cast<float>(cellCount)});
}

}  // namespace crostic
