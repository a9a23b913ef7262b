#pragma once

#include <cstdint>
#include <string>

namespace crostic {

// A whole number written with Persian digits (۰ to ۹), thousands grouped by the Arabic thousands
// separator "٬" from 1000 up, a minus sign before a negative number: 35000 gives "۳۵٬۰۰۰".
std::u16string PersianNumber(int64_t value);

}  // namespace crostic
