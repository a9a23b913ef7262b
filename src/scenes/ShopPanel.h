#pragma once

namespace crostic {

class Button;
class LevelSelectManager;
class ScreenObject;

// The coin shop both "Menu" and "Game" show: a full-screen page with the shop's card, and a title
// and close cross that show only while it is open. It becomes the level manager's shop panel;
// the close cross and any button given to Build toggle it through the manager.
class ShopPanel {
  public:
    // Builds the shop, hidden, under root; returns its card, where the shop's offers go.
    static ScreenObject& Build(ScreenObject& root, LevelSelectManager& levels);
    // Makes a button open (and, pressed again, close) the shop of levels.
    static void OpenWith(Button& button, LevelSelectManager& levels);
    // The "+" at the left end of a coin counter pill, a button that opens the shop. Its touch area
    // reaches the pill's full height, wider than the small disc it shows.
    static Button& CoinPlus(ScreenObject& pill, LevelSelectManager& levels);
};

}  // namespace crostic
