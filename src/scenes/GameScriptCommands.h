#pragma once

namespace crostic {

// The commands automation scripts get from the game itself:
//   solve-letter — presses the on-screen key of the letter the puzzle's active cell (or, with
//   none, the cell a key press would choose) expects, as a player who knows the answer would.
//   solve-letter all — presses such keys one after the other at once until the puzzle is won.
//   In the tutorial it presses the key of the focused cell's letter. It fails when no typeable
//   cell is left or the key cannot be pressed.
//   buy N — asks the scene's coin shop for the pack at position N (any whole number), as a
//   pack button would; it fails when the scene has no shop.
//   app-pause on|off — the app goes to the background or comes back, as the platform reports.
//   expect-board kept|none N — a board of level N is kept (its key holds a readable board)
//   or none is; with kept and level N's board built, every numbered cell shows the number the
//   kept board gives its letter, and every letter it has solved.
//   kill — the program ends at once, as the system kills an app: no quit, no last flush.
//   open-level N — opens level N as its button on the map would.
class GameScriptCommands {
  public:
    static void Register();
};

}  // namespace crostic
