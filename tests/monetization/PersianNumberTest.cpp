#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "monetization/PersianNumber.h"

namespace crostic {

TEST(PersianNumberTest, WritesPersianDigitsGroupedByThousands) {
    const std::vector<std::pair<int64_t, std::u16string>> cases = {
        {0, u"۰"},
        {7, u"۷"},
        {150, u"۱۵۰"},
        {999, u"۹۹۹"},
        {1000, u"۱٬۰۰۰"},
        {35000, u"۳۵٬۰۰۰"},
        {1234567, u"۱٬۲۳۴٬۵۶۷"},
        {-1200, u"-۱٬۲۰۰"},
        {std::numeric_limits<int64_t>::min(), u"-۹٬۲۲۳٬۳۷۲٬۰۳۶٬۸۵۴٬۷۷۵٬۸۰۸"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(PersianNumber(value), text) << value;
    }
}

}  // namespace crostic
