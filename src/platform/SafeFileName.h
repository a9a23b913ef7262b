#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace crostic {

// File names made from texts the game did not write itself (a poet's name from the content):
// only letters and digits are kept, every other run of characters becomes one '-', so no path
// separator, dot, control character or reserved character can reach the file system.
class SafeFileName {
  public:
    static constexpr std::size_t MAX_UNITS = 48;

    // The text as a file name part of at most MAX_UNITS characters; fallback when nothing is left.
    static std::u16string From(std::u16string_view text, std::u16string_view fallback);
    // A path in folder for name + extension that names no file yet: name, then name-2, name-3...
    static std::filesystem::path Unused(const std::filesystem::path& folder, const std::string& name,
                                        const std::string& extension);
};

}  // namespace crostic
