#pragma once

#include <string>

namespace crostic {

class StandardBanner;

// "How to play": the tutorial played again by a player who has done it, from the settings of
// the menu or of the game. The replay leaves the player's progress as it was: it stores nothing,
// sends no skip report and shows no banner, and its way out (the exit button or the back key)
// returns to the scene it was opened from; from a puzzle, that level opens again.
class TutorialReplay {
  public:
    // Opens the tutorial; level is the puzzle the player was in, or 0 for none.
    static void Begin(const std::string& fromScene, int level, StandardBanner* banner);
    static bool Active() { return active_; }
    // Back to the scene the replay was opened from.
    static void Return();
    // The level to open again once back in the game (0 for none); asked once.
    static int TakeLevel();

  private:
    static inline bool active_ = false;
    static inline std::string fromScene_;
    static inline int level_ = 0;
};

}  // namespace crostic
