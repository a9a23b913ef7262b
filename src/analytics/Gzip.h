#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace crostic {

// The text compressed as a gzip stream (what "Content-Encoding: gzip" means); nothing when zlib
// fails.
std::optional<std::string> Gzip(std::string_view text);

}  // namespace crostic
