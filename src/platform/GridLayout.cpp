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

void GridLayout::Arrange() {
    const std::vector<ScreenObject*> children = LaidOutChildren();
    ScreenObject& self = Object();
    const int cols = ColumnCount();
    const int n = static_cast<int>(children.size());
    const int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    const int usedCols = std::min(cols, n);
    const float blockW = usedCols * cellSize.x + std::max(0, usedCols - 1) * cellSpacing.x;
    const float blockH = rows * cellSize.y + std::max(0, rows - 1) * cellSpacing.y;
    if (fitHeight || fitWidth) {
        const Vec2 size = self.Size();
        self.SetSize({fitWidth ? blockW + padding.left + padding.right : size.x,
                      fitHeight ? blockH + padding.top + padding.bottom : size.y});
    }
    const Rect r = self.LocalRect();
    const float availW = r.width - padding.left - padding.right;
    const float availH = r.height - padding.top - padding.bottom;
    const float x0 = padding.left + (availW - blockW) * HorizontalFactor();
    const float y0 = padding.top + (availH - blockH) * VerticalFactor();
    for (int i = 0; i < n; ++i) {
        ScreenObject* child = children[static_cast<size_t>(i)];
        int col = i % cols;
        const int row = i / cols;
        if (startRight) {
            col = usedCols - 1 - col;
        }
        child->SetSize(cellSize);
        const Vec2 pivot = child->Transform().pivot;
        const float left = r.x + x0 + col * (cellSize.x + cellSpacing.x);
        const float top = r.y + r.height - y0 - row * (cellSize.y + cellSpacing.y);
        child->SetLocalPosition({left + pivot.x * cellSize.x, top - (1.0f - pivot.y) * cellSize.y});
    }
}

void GridLayout::Settings(std::vector<float>& out) const {
    out.insert(out.end(), {cellSize.x, cellSize.y, cellSpacing.x, cellSpacing.y, static_cast<float>(columns),
                           startRight ? 1.0f : 0.0f});
}

}  // namespace crostic
