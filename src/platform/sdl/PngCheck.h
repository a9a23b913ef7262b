#pragma once

#include <string>

namespace crostic {

// The automation command expect-png FILE WIDTHxHEIGHT [varied X Y W H]: the PNG at FILE (which
// may hold spaces) has that size and, with "varied", the rect of its pixels at X, Y (from the
// top-left) of size W x H is not one flat colour: at least VARIED_SHARE of its pixels differ
// clearly from the rect's most common one, as drawn text does.
class PngCheck {
  public:
    static constexpr double VARIED_SHARE = 0.01;
    static bool Expect(const std::string& argument, std::string& error);
};

}  // namespace crostic
