#pragma once

#include <cstdint>
#include <vector>

#include "progression/CalendarDay.h"

namespace crostic {

// The order in which the verse of the day goes through the verse levels. The days are cut into
// spans as long as there are verses, counted from the first day of the calendar, and each span
// plays every verse once in an order shuffled by the game's seeded generator with the span's
// number: within a span no verse comes back, and a verse never falls on two neighbouring days,
// across a span's border either (a span that would open with the verse the one before it ended
// on swaps its first two). It depends on the date and the list of verses alone, so every player
// with the same content gets the same verse on the same day. With one verse there is nothing to
// vary; two alternate.
class VerseRotation {
  public:
    explicit VerseRotation(std::vector<int> verseLevels);

    bool Empty() const { return verses_.empty(); }
    // The verse level of `day`; 0 when there is no verse.
    int LevelOn(CalendarDay day) const;
    // The first day of the span `day` lies in.
    CalendarDay SpanStart(CalendarDay day) const;

  private:
    // The order of span `span` as shuffled, before its border with the span before is mended.
    std::vector<int> Shuffled(int64_t span) const;
    int64_t DayIndex(CalendarDay day) const;

    std::vector<int> verses_;
};

}  // namespace crostic
