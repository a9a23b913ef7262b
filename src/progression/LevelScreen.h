#pragma once

#include "content/PuzzleReceiver.h"

namespace crostic {

// What the level map drives on the game screen: the game screen controller, which sits above the
// map. The map hands it the level it opens and shows or leaves it.
class LevelScreen : public PuzzleReceiver {
  public:
    // The level about to be shown, before its puzzle arrives.
    virtual void SetCurrentPuzzleIndex(int index) = 0;
    // Turns the controller's object on.
    virtual void ShowScreen() = 0;
    virtual void SetLevelSelected(bool selected) = 0;
    // The player has the puzzle on screen: its clocks start now and the start is reported.
    virtual void StartPuzzleClock() = 0;
    // Closes the dialogs open over the board, on the way back to the map.
    virtual void CloseOverlays() = 0;
    // The board about to open is the verse of the day (true) or a level of the map (false).
    virtual void SetDailyMode(bool daily) = 0;
};

}  // namespace crostic
