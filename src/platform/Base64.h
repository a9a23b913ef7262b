#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

// Standard Base64 (RFC 4648, with '=' padding), as stores write keys and signatures.
class Base64 {
  public:
    static std::string Encode(const std::vector<uint8_t>& bytes);
    // Nothing when the text is not whole Base64: a character outside the alphabet, a length that
    // is not a multiple of four, padding anywhere but at the end. Empty text is no bytes.
    static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};

}  // namespace crostic
