#pragma once

namespace crostic {

class ScreenObject;

// How each scene stands on the landscape canvas (1920 x 1080, a window wider than tall): its
// builder lays it out for the portrait canvas, then hands the root here for the second placement
// of its parts. The ad banner keeps the bottom left corner (its portrait size), so what stands
// above it is lifted or shrunk there and what stands beside it is not.
class WideScenes {
  public:
    // The quote book's page (in the menu and the game): its column beside the banner.
    static void QuoteBook(ScreenObject& root);
    // The quote with the keyboard under it on the right, the clues with the hint buttons on the
    // left, the top bar across; the map's grid of levels runs wider.
    static void Game(ScreenObject& root);
    // The emblem and title on the right; play, the words chip and the dock on the left.
    static void Menu(ScreenObject& root);
    // The lesson's board as the game's: quote and keyboard right, clues and the lesson's card left.
    static void Tutorial(ScreenObject& root);
    // The dialogs and notices every scene may hold (settings, daily reward, win, game over, hints,
    // no coins, the puzzle cache's progress, the notice of a missing video, the statistics):
    // centred above the banner; the shop's page: its card beside the banner.
    static void Panels(ScreenObject& root);
};

}  // namespace crostic
