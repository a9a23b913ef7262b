#pragma once

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "TempDir.h"

namespace crostic {

// A content folder holding the shipped tables with their rows repeated up to count levels: a map
// as long as a game that grew for years.
class RepeatedContent {
  public:
    explicit RepeatedContent(int count) {
        const std::string shipped = std::string(CROSTIC_SOURCE_DIR) + "/content/resources/";
        for (const char* name : {"Main", "Trivia"}) {
            std::ifstream in(shipped + name + ".json");
            const nlohmann::ordered_json rows = nlohmann::ordered_json::parse(in);
            nlohmann::ordered_json out = nlohmann::ordered_json::array();
            const int wanted = std::string(name) == "Main" ? count : static_cast<int>(rows.size());
            for (int i = 0; i < wanted; ++i) {
                out.push_back(rows[static_cast<size_t>(i) % rows.size()]);
            }
            std::ofstream(dir.Path() / (std::string(name) + ".json")) << out.dump();
        }
    }
    std::string Path() const { return dir.Path().string(); }

  private:
    TempDir dir;
};

}  // namespace crostic
