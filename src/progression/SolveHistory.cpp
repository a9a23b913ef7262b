#include "progression/SolveHistory.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/PreferenceStore.h"

namespace crostic {

namespace {

constexpr const char* KEY = "Stats_SolveTimes";

bool ReadWhole(std::string_view text, int& value) {
    const char* end = text.data() + text.size();
    const auto [last, failure] = std::from_chars(text.data(), end, value);
    return failure == std::errc() && last == end && !text.empty();
}

}  // namespace

std::vector<SolveHistory::Solve> SolveHistory::Parse(std::string_view text) {
    std::vector<Solve> solves;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view pair = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t colon = pair.find(':');
        Solve solve;
        if (colon != std::string_view::npos && ReadWhole(pair.substr(0, colon), solve.level) &&
            ReadWhole(pair.substr(colon + 1), solve.seconds) && solve.level >= 1 && solve.seconds >= 0) {
            solves = With(std::move(solves), solve);
        }
    }
    return solves;
}

std::string SolveHistory::Format(const std::vector<Solve>& solves) {
    std::string text;
    for (const Solve& solve : solves) {
        text += (text.empty() ? "" : ",") + std::to_string(solve.level) + ":" + std::to_string(solve.seconds);
    }
    return text;
}

std::vector<SolveHistory::Solve> SolveHistory::With(std::vector<Solve> solves, Solve solve) {
    solves.erase(std::remove_if(solves.begin(), solves.end(),
                                [&](const Solve& kept) { return kept.level == solve.level; }),
                 solves.end());
    solve.seconds = std::min(solve.seconds, LONGEST);
    solves.push_back(solve);
    if (solves.size() > static_cast<size_t>(LIMIT)) {
        solves.erase(solves.begin(), solves.end() - LIMIT);
    }
    return solves;
}

double SolveHistory::Median(const std::vector<Solve>& solves) {
    if (solves.empty()) {
        return 0.0;
    }
    std::vector<int> times;
    for (const Solve& solve : solves) {
        times.push_back(solve.seconds);
    }
    std::sort(times.begin(), times.end());
    const size_t middle = times.size() / 2;
    return times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
}

std::vector<SolveHistory::Solve> SolveHistory::Load(const PreferenceStore& prefs) {
    return Parse(prefs.GetString(KEY, ""));
}

void SolveHistory::Record(PreferenceStore& prefs, int level, float seconds) {
    const double rounded = std::isfinite(seconds) ? std::round(std::max(0.0f, seconds)) : 0.0;
    const int whole = static_cast<int>(std::min(rounded, static_cast<double>(LONGEST)));
    prefs.SetString(KEY, Format(With(Load(prefs), Solve{level, whole})));
}

}  // namespace crostic
