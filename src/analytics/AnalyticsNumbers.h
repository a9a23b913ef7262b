#pragma once

namespace crostic {

// The nearest integer, halves to the even one (89.5 -> 90, 90.5 -> 90); saturates at the ends of
// int, and a NaN gives 0.
int RoundHalfEven(double value);

// a + b, held at the ends of int instead of overflowing (run totals fed by callers).
int SaturatingAdd(int a, int b);

}  // namespace crostic
