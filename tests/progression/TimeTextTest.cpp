#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/Utf.h"
#include "progression/TimeText.h"

namespace crostic {
namespace {

TEST(TimeTextTest, MinutesAndSecondsInPersianDigits) {
    const struct {
        double seconds;
        const char16_t* shown;
    } cases[] = {
        {0.0, u"۰۰:۰۰"},      {59.99, u"۰۰:۵۹"}, {60.0, u"۰۱:۰۰"},
        {3725.0, u"۶۲:۰۵"},   {-3.0, u"۰۰:۰۰"},  {std::numeric_limits<double>::quiet_NaN(), u"۰۰:۰۰"},
        {1.0e12, u"۵۹۹۹:۵۹"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText::MinutesSeconds(c.seconds), c.shown) << c.seconds;
    }
}

TEST(TimeTextTest, PlayTimeInWords) {
    const struct {
        int64_t seconds;
        const char16_t* shown;
    } cases[] = {
        {0, u"۰ ثانیه"},   {45, u"۴۵ ثانیه"},           {300, u"۵ دقیقه"},
        {7200, u"۲ ساعت"}, {7500, u"۲ ساعت و ۵ دقیقه"}, {90000, u"۲۵ ساعت"},
        {-5, u"۰ ثانیه"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeText::Duration(c.seconds), c.shown) << c.seconds;
    }
    EXPECT_EQ(TimeText::PersianDigits(u"مرحله 12"), u"مرحله ۱۲");
}

}  // namespace
}  // namespace crostic
