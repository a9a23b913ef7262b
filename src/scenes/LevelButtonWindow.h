#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ScrollWindow.h"

namespace crostic {

class GridLayout;
class LevelSelectManager;

// Sits on the level map's grid, which holds buttons only for the levels near the view: however
// many levels there are, the map lays out, steps and draws about three screens of buttons. As the
// view moves, the buttons whose levels fell out of the band near it are moved to its other end
// and given the levels coming in (name, number, lock, stars and look at once), so every button
// on screen shows its own level in its own cell. The grid spans every level meanwhile, so the
// scroll range and the cells are those of the whole map.
class LevelButtonWindow : public ComponentOf<LevelButtonWindow>, public ScrollWindow {
  public:
    Ref<LevelSelectManager> levels;

    // Buttons enough for rows of a grid's columns as high as the band near a view that tall.
    static int ButtonsFor(float viewHeight, const GridLayout& grid);

    void ShowNear(float bottom, float top) override;

  private:
    // Moves the buttons so that the first one shows cell first (levels count from 1).
    void MoveTo(LevelSelectManager& map, GridLayout& grid, int first);
};

}  // namespace crostic
