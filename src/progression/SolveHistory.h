#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace crostic {

class PreferenceStore;

// The solve times of the last levels the player won, oldest first, for the statistics' chart.
// They are kept under "Stats_SolveTimes" as "level:seconds" pairs joined by ",", at most LIMIT
// levels, each level once: a level won again moves to the newest place with its new time.
class SolveHistory {
  public:
    static constexpr int LIMIT = 30;
    // Longer solves are kept as this many seconds (a little over 99 hours).
    static constexpr int LONGEST = 359999;

    struct Solve {
        int level = 0;
        int seconds = 0;
        bool operator==(const Solve&) const = default;
    };

    // Pairs that do not read as two whole numbers (level from 1, seconds from 0) are left out.
    static std::vector<Solve> Parse(std::string_view text);
    static std::string Format(const std::vector<Solve>& solves);
    static std::vector<Solve> With(std::vector<Solve> solves, Solve solve);
    // The middle time, or the mean of the two middle ones; 0 without solves.
    static double Median(const std::vector<Solve>& solves);

    static std::vector<Solve> Load(const PreferenceStore& prefs);
    // Stores a win's time, rounded to whole seconds. No flush: the win's own flush carries it.
    static void Record(PreferenceStore& prefs, int level, float seconds);
};

}  // namespace crostic
