#include "platform/PicturesFolder.h"

#include <cstdlib>
#include <fstream>

namespace crostic {

namespace {

// The value of the XDG_PICTURES_DIR line, quotes taken off and $HOME put in.
std::optional<std::string> FromUserDirs(const std::filesystem::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) != 0) {
            continue;
        }
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        if (value.rfind("$HOME", 0) == 0) {
            value = home + value.substr(5);
        }
        return value;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::Find(const Environment& environment) {
    if (const std::optional<std::string> set = environment("XDG_PICTURES_DIR");
        set && std::filesystem::path(*set).is_absolute()) {
        return std::filesystem::path(*set);
    }
    const std::optional<std::string> home = environment("HOME");
    if (!home || !std::filesystem::path(*home).is_absolute()) {
        return std::nullopt;
    }
    const std::optional<std::string> config = environment("XDG_CONFIG_HOME");
    const std::filesystem::path configDir = config && std::filesystem::path(*config).is_absolute()
                                                ? std::filesystem::path(*config)
                                                : std::filesystem::path(*home) / ".config";
    if (const std::optional<std::string> named = FromUserDirs(configDir / "user-dirs.dirs", *home);
        named && std::filesystem::path(*named).is_absolute()) {
        return std::filesystem::path(*named);
    }
    return std::filesystem::path(*home) / "Pictures";
}

std::optional<std::filesystem::path> PicturesFolder::Find() {
    return Find([](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        return value != nullptr && *value != '\0' ? std::optional<std::string>(value) : std::nullopt;
    });
}

}  // namespace crostic
