#include "progression/VerseRotation.h"

#include <utility>

#include "platform/SeededRandom.h"

namespace crostic {

namespace {

// Spans are counted from here, so their numbers (the generator's seeds) are never negative.
CalendarDay FirstDay() {
    return CalendarDay::FromDate(CalendarDay::MIN_YEAR, 1, 1).value_or(CalendarDay());
}

}  // namespace

VerseRotation::VerseRotation(std::vector<int> verseLevels) : verses_(std::move(verseLevels)) {}

int64_t VerseRotation::DayIndex(CalendarDay day) const {
    return day.DaysAfter(FirstDay());
}

CalendarDay VerseRotation::SpanStart(CalendarDay day) const {
    if (verses_.empty()) {
        return day;
    }
    const int64_t count = static_cast<int64_t>(verses_.size());
    return day.Plus(-(DayIndex(day) % count));
}

std::vector<int> VerseRotation::Shuffled(int64_t span) const {
    std::vector<int> order = verses_;
    // A span number is below four million (the calendar's days), so it fits the seed.
    SeededRandom random(static_cast<int>(span));
    for (size_t i = order.size() - 1; i > 0; --i) {
        const size_t j = static_cast<size_t>(random.Next(static_cast<int>(i + 1)));
        std::swap(order[i], order[j]);
    }
    return order;
}

int VerseRotation::LevelOn(CalendarDay day) const {
    if (verses_.empty()) {
        return 0;
    }
    const int64_t count = static_cast<int64_t>(verses_.size());
    const int64_t index = DayIndex(day);
    const size_t position = static_cast<size_t>(index % count);
    if (count <= 2) {
        // Every span would be the same pair in the same order, or its border would repeat.
        return verses_[position];
    }
    const int64_t span = index / count;
    std::vector<int> order = Shuffled(span);
    // Mending a border touches the first two places only, so the span before ends as shuffled.
    if (span > 0 && order.front() == Shuffled(span - 1).back()) {
        std::swap(order[0], order[1]);
    }
    return order[position];
}

}  // namespace crostic
