#pragma once

#include <optional>

#include <gtest/gtest.h>

#include "progression/CalendarDay.h"

namespace crostic {

// A calendar day written as in the tests' tables ("2025-03-21"); a typo in a table fails the test
// that holds it instead of turning into some other day.
inline CalendarDay IsoDay(const char* iso) {
    const std::optional<CalendarDay> day = CalendarDay::ParseIso(iso);
    EXPECT_TRUE(day.has_value()) << iso;
    return day.value_or(CalendarDay());
}

}  // namespace crostic
