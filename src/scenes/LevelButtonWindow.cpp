#include "scenes/LevelButtonWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "layout/RenameLevelButtons.h"
#include "platform/Button.h"
#include "platform/GridLayout.h"
#include "platform/ScreenObject.h"
#include "progression/LevelSelectManager.h"
#include "scenes/LevelButtonLook.h"

namespace crostic {

int LevelButtonWindow::ButtonsFor(float viewHeight, const GridLayout& grid) {
    const float pitch = grid.cellSize.y + grid.cellSpacing.y;
    const int columns = std::max(1, grid.columns);
    if (pitch <= 0.0f || !(viewHeight > 0.0f)) {
        return columns;
    }
    // The band is three views high; a row more on each side for where it cuts rows.
    const int rows = static_cast<int>(std::ceil(std::min(3.0f * viewHeight / pitch, 1.0e6f))) + 2;
    return rows * columns;
}

void LevelButtonWindow::ShowNear(float bottom, float top) {
    LevelSelectManager* map = levels.Get();
    GridLayout* grid = Object().GetComponent<GridLayout>();
    if (map == nullptr || grid == nullptr) {
        return;
    }
    const int buttons = static_cast<int>(map->levelButtons.size());
    const int count = map->mapLevels;
    const float pitch = grid->cellSize.y + grid->cellSpacing.y;
    if (buttons == 0 || Object().ChildCount() != buttons || count <= buttons || pitch <= 0.0f) {
        return;
    }
    const int columns = grid->ColumnCount();
    const int rows = (count + columns - 1) / columns;
    // How many rows below the first row's top the middle of the band lies.
    const Rect firstCell = grid->CellRect(0);
    const float middle = (firstCell.y + firstCell.height - (bottom + top) * 0.5f) / pitch;
    if (!std::isfinite(middle)) {
        return;
    }
    const int middleRow = static_cast<int>(std::clamp(middle, 0.0f, static_cast<float>(rows)));
    const int first = std::clamp((middleRow - buttons / columns / 2) * columns, 0, count - buttons);
    MoveTo(*map, *grid, first);
}

void LevelButtonWindow::MoveTo(LevelSelectManager& map, GridLayout& grid, int first) {
    const int now = map.firstButtonLevel - 1;
    if (first == now) {
        return;
    }
    std::vector<Ref<Button>>& buttons = map.levelButtons;
    const int count = static_cast<int>(buttons.size());
    const int shift = first - now;
    // The buttons still in the window keep their levels; those that left it go round to the
    // other end, buttons and children alike, and take the levels coming in.
    int fromIncoming = 0;
    int toIncoming = count;
    if (std::abs(shift) < count) {
        const int left = shift > 0 ? shift : count + shift;
        std::rotate(buttons.begin(), buttons.begin() + left, buttons.end());
        ScreenObject& self = Object();
        for (int i = 0; i < std::abs(shift); ++i) {
            if (shift > 0) {
                self.Child(0)->SetAsLastSibling();
            } else {
                self.Child(self.ChildCount() - 1)->SetAsFirstSibling();
            }
        }
        fromIncoming = shift > 0 ? count - shift : 0;
        toIncoming = shift > 0 ? count : -shift;
    }
    map.firstButtonLevel = first + 1;
    for (int i = fromIncoming; i < toIncoming; ++i) {
        Button* button = buttons[static_cast<size_t>(i)].Get();
        if (button == nullptr) {
            continue;
        }
        const int level = first + i + 1;
        RenameLevelButtons::Name(button->Object(), level);
        map.SetupLevelButton(*button, level);
        if (LevelButtonLook* look = button->Object().GetComponent<LevelButtonLook>()) {
            look->Follow();
        }
    }
    grid.firstCell = first;
    grid.LayoutNow();
}

}  // namespace crostic
