#pragma once

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace crostic {

// Plays a scenario script through the real program, headless, on a data folder of its own, and
// reads back what the analytics outbox holds, one exported event a line.
struct ScenarioExport {
    int exitCode = -1;
    std::vector<nlohmann::ordered_json> lines;

    static std::string Output(const std::string& command) {
        std::string output;
        std::unique_ptr<FILE, decltype(&pclose)> pipe(popen(command.c_str(), "r"), pclose);
        char buffer[4096];
        size_t n = 0;
        while (pipe && (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0) {
            output.append(buffer, n);
        }
        return output;
    }

    // content and script relative to the source tree; the run's log goes to folder/run.log.
    static ScenarioExport Play(const std::filesystem::path& folder, const std::string& content,
                               const std::string& script) {
        const std::string source = CROSTIC_SOURCE_DIR;
        const std::string binary = CROSTIC_BINARY_DIR;
        const std::string data = (folder / "data").string();
        const std::string play = binary + "/crostic --headless --data-dir " + data + " --content " + source +
                                 "/" + content + " --script " + source + "/" + script + " > " +
                                 (folder / "run.log").string() + " 2>&1";
        ScenarioExport result;
        result.exitCode = std::system(play.c_str());
        const std::string exported =
            Output(binary + "/tools/crostic-analytics/crostic-analytics export " + data);
        size_t start = 0;
        while (start < exported.size()) {
            const size_t end = exported.find('\n', start);
            result.lines.push_back(nlohmann::ordered_json::parse(exported.substr(start, end - start)));
            start = end == std::string::npos ? exported.size() : end + 1;
        }
        return result;
    }
};

}  // namespace crostic
