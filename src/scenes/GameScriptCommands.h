#pragma once

namespace crostic {

// The commands automation scripts get from the game itself:
//   solve-letter — presses the on-screen key of the letter the puzzle's active cell (or, with
//   none, the cell a key press would choose) expects, as a player who knows the answer would.
//   It fails when no typeable cell is left or the key cannot be pressed.
class GameScriptCommands {
  public:
    static void Register();
};

}  // namespace crostic
