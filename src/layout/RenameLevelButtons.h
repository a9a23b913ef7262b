#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// Sits on the level map's grid: names every level button by its number (1, 2, ...) and labels
// it, pops the shown buttons in together and only then lets the grid arrange them.
class RenameLevelButtons : public ComponentOf<RenameLevelButtons, Behaviour> {
  public:
    void Start() override;
    // Names one button by its level and labels it.
    static void Name(ScreenObject& button, int level);
    // Shrinks the grid, moves it to world height 0 and grows it back.
    void UpdateLevelButtonsScrollRect();

  private:
    Routine EntryAnimation();
};

}  // namespace crostic
