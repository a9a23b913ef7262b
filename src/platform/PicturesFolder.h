#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace crostic {

// The desktop's pictures folder, as the XDG user directories name it: $XDG_PICTURES_DIR when set,
// else the XDG_PICTURES_DIR line of user-dirs.dirs (under $XDG_CONFIG_HOME, or ~/.config), else
// ~/Pictures. Only absolute folders count; "$HOME" in the file stands for the home folder.
class PicturesFolder {
  public:
    // Reads an environment variable; nothing when it is not set.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    // Nothing when there is no home folder to start from.
    static std::optional<std::filesystem::path> Find(const Environment& environment);
    static std::optional<std::filesystem::path> Find();
};

}  // namespace crostic
