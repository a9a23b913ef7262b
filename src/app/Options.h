#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace crostic {

// The command line of the game program.
struct Options {
    std::filesystem::path dataDir;
    std::filesystem::path contentDir;
    std::filesystem::path settingsFile;
    std::filesystem::path scriptFile;
    std::filesystem::path screenshotFile;
    std::filesystem::path frameLogFile;
    std::filesystem::path picturesDir;  // where shared pictures go; empty: the platform's choice
    std::string scene;
    std::string adAnswer;  // how the house ad network answers (tests and QA); empty: it fills
    bool headless = false;
    bool help = false;
    int frames = -1;  // run until quit when negative
    int width = 0;    // output size (headless) or first window size; 0 picks one
    int height = 0;

    // Nothing on a malformed command line; error then says why.
    static std::optional<Options> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace crostic
