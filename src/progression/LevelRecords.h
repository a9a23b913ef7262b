#pragma once

#include <cstdint>

namespace crostic {

class PreferenceStore;

// What the player has done on the levels up to a last one: how many are done
// ("Completed_Puzzle_N") and the stars of those ("Stars_Puzzle_N", 0 to 3 each).
struct LevelRecords {
    int solved = 0;
    int64_t stars = 0;

    static LevelRecords Tally(const PreferenceStore& prefs, int lastLevel);
};

}  // namespace crostic
