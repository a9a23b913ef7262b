#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace crostic {
namespace {

// The layers of src/, lowest first: a folder includes its own headers and those of lower layers.
// The game folders share a layer and reach each other one way only (no circle); whatever sits
// higher is reached through an interface. The SDL backend is included by the app alone, and only
// the backend includes SDL, so that everything else builds for other platforms.
const std::map<std::string, int> LAYERS = {
    {"platform", 0},  {"content", 1},     {"puzzle", 2}, {"play", 3},
    {"tutorial", 3},  {"progression", 3}, {"layout", 3}, {"monetization", 3},
    {"analytics", 3}, {"scenes", 4},      {"app", 5},    {"platform/sdl", 5},
};

// One #include line of a source: the folder of the file, and what it includes.
struct Include {
    std::string where;   // file, for the message
    std::string folder;  // layer of the including file
    std::string line;
};

// The layer a path under src/ belongs to: its first folder, but the SDL backend is a layer of its
// own (the text library is part of the platform).
std::string FolderOf(const std::string& relative) {
    if (relative.rfind("platform/sdl/", 0) == 0) {
        return "platform/sdl";
    }
    return relative.substr(0, relative.find('/'));
}

// What breaks the table, one line each; empty when the includes keep it.
std::vector<std::string> LayerProblems(const std::vector<Include>& includes) {
    static const std::regex QUOTED(R"re(^\s*#\s*include\s*"([^"]+)")re");
    static const std::regex SDL(R"re(^\s*#\s*include\s*[<"]SDL)re");
    std::vector<std::string> problems;
    std::map<std::string, std::set<std::string>> edges;
    std::map<std::pair<std::string, std::string>, std::string> example;
    for (const Include& include : includes) {
        if (LAYERS.count(include.folder) == 0) {
            problems.push_back(include.where + ": folder " + include.folder + " is not in the layer table");
            continue;
        }
        if (std::regex_search(include.line, SDL) && include.folder != "platform/sdl") {
            problems.push_back(include.where + ": SDL outside the SDL backend: " + include.line);
            continue;
        }
        std::smatch match;
        if (!std::regex_search(include.line, match, QUOTED) ||
            match[1].str().find('/') == std::string::npos) {
            continue;
        }
        const std::string target = FolderOf(match[1].str());
        if (LAYERS.count(target) == 0 || target == include.folder) {
            continue;
        }
        if (target == "platform/sdl" && include.folder != "app") {
            problems.push_back(include.where + ": only the app includes the SDL backend: " + include.line);
        } else if (LAYERS.at(target) > LAYERS.at(include.folder)) {
            problems.push_back(include.where + ": " + include.folder + " includes " + target +
                               " above it: " + include.line);
        }
        edges[include.folder].insert(target);
        example.emplace(std::make_pair(include.folder, target), include.where + ": " + include.line);
    }
    // A circle through the folders, found depth first: reported once, by its first edge.
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        state[folder] = 1;
        path.push_back(folder);
        for (const std::string& next : edges[folder]) {
            if (state[next] == 1) {
                std::string circle;
                for (auto at = std::find(path.begin(), path.end(), next); at != path.end(); ++at) {
                    circle += *at + " -> ";
                }
                problems.push_back("circle " + circle + next + " (" + example.at({folder, next}) + ")");
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[folder] = 2;
    };
    for (const auto& [folder, targets] : edges) {
        if (state[folder] == 0) {
            visit(folder);
        }
    }
    return problems;
}

std::vector<std::string> ProblemsOf(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<Include> includes;
    for (const auto& [file, line] : files) {
        includes.push_back({file, FolderOf(file), line});
    }
    return LayerProblems(includes);
}

TEST(LayerTableTest, TheCheckerTellsAllowedIncludesFromBrokenOnes) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::string problem;  // a part of the one problem expected; "" for none
    };
    const std::vector<Case> cases = {
        {"downward and within a folder",
         {{"scenes/A.cpp", "#include \"play/B.h\""},
          {"play/B.cpp", "#include \"puzzle/C.h\""},
          {"puzzle/C.cpp", "#include \"content/D.h\""},
          {"content/D.cpp", "#include \"platform/E.h\""},
          {"platform/E.cpp", "#include \"platform/text/F.h\""},
          {"app/main.cpp", "#include \"platform/sdl/SdlApp.h\""},
          {"platform/sdl/SdlApp.cpp", "#include <SDL.h>"},
          {"play/G.cpp", "#include <vector>"}},
         ""},
        {"siblings one way",
         {{"play/A.cpp", "#include \"progression/B.h\""}, {"tutorial/C.cpp", "#include \"play/A.h\""}},
         ""},
        {"content reaching the puzzle rules",
         {{"content/A.cpp", "#include \"puzzle/LetterRules.h\""}},
         "content includes puzzle above it"},
        {"a game folder reaching the scenes",
         {{"play/A.cpp", "#  include \"scenes/B.h\""}},
         "play includes scenes above it"},
        {"two siblings including each other",
         {{"layout/A.cpp", "#include \"progression/B.h\""}, {"progression/B.cpp", "#include \"layout/A.h\""}},
         "circle layout -> progression -> layout"},
        {"a circle through three siblings",
         {{"play/A.cpp", "#include \"progression/B.h\""},
          {"progression/B.cpp", "#include \"monetization/C.h\""},
          {"monetization/C.cpp", "#include \"play/A.h\""}},
         "circle monetization -> play -> progression -> monetization"},
        {"SDL in a game folder", {{"play/A.cpp", "#include <SDL2/SDL.h>"}}, "SDL outside the SDL backend"},
        {"the backend from the scenes",
         {{"scenes/A.cpp", "#include \"platform/sdl/SdlApp.h\""}},
         "only the app includes the SDL backend"},
        {"a folder the table does not know",
         {{"shop/A.cpp", "#include \"platform/B.h\""}},
         "folder shop is not in the layer table"},
    };
    for (const Case& c : cases) {
        const std::vector<std::string> problems = ProblemsOf(c.files);
        if (c.problem.empty()) {
            EXPECT_TRUE(problems.empty()) << c.name << ": " << problems.front();
        } else {
            ASSERT_EQ(problems.size(), 1u) << c.name;
            EXPECT_NE(problems.front().find(c.problem), std::string::npos)
                << c.name << ": " << problems.front();
        }
    }
}

TEST(LayerTableTest, TheSourcesKeepTheTable) {
    const std::filesystem::path src = std::filesystem::path(CROSTIC_SOURCE_DIR) / "src";
    std::vector<Include> includes;
    std::set<std::string> folders;
    int scanned = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        const std::filesystem::path& path = entry.path();
        if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
            continue;
        }
        ++scanned;
        const std::string relative = std::filesystem::relative(path, src).generic_string();
        folders.insert(FolderOf(relative));
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            if (line.find("#") != std::string::npos && line.find("include") != std::string::npos) {
                includes.push_back({relative, FolderOf(relative), line});
            }
        }
    }
    EXPECT_GT(scanned, 50);
    // Every layer of the table is a folder of the tree, so the table is not out of date.
    for (const auto& [folder, layer] : LAYERS) {
        EXPECT_EQ(folders.count(folder), 1u) << folder;
    }
    const std::vector<std::string> problems = LayerProblems(includes);
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems, the first: " << problems.front();
}

}  // namespace
}  // namespace crostic
