#include "progression/LevelRecords.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/PreferenceStore.h"

namespace crostic {

LevelRecords LevelRecords::Tally(const PreferenceStore& prefs, int lastLevel) {
    LevelRecords records;
    for (int level = 1; level <= lastLevel; ++level) {
        if (prefs.GetInt(fmt::format("Completed_Puzzle_{0}", level), 0) == 1) {
            ++records.solved;
            records.stars += std::clamp(prefs.GetInt(fmt::format("Stars_Puzzle_{0}", level), 0), 0, 3);
        }
    }
    return records;
}

}  // namespace crostic
