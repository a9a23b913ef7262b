// crostic-content: validate, report on and inspect the shipped puzzle content.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ClueCoverage.h"
#include "CollectionRules.h"
#include "ContentChecker.h"
#include "SourceRecord.h"
#include "content/CrosticData.h"
#include "content/SecureFile.h"
#include "content/TextKind.h"
#include "platform/BuildSettings.h"
#include "platform/Log.h"
#include "platform/Utf.h"

using namespace crostic;

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Usage() {
    std::fputs(
        "Usage: crostic-content [--content DIR] [--sources FILE] [--settings FILE] COMMAND\n"
        "  validate        check Main.json, Trivia.json and the sources; one line per problem\n"
        "  stats           levels by kind, author and length; clue coverage; repeated answers\n"
        "  show N          level N as the game loads it, with its four clues and its source\n"
        "  decrypt FILE    print a cache file's JSON (uses the build settings)\n",
        stderr);
    return 2;
}

const char* KindName(TextKind kind) {
    switch (kind) {
        case TextKind::Song:
            return "song";
        case TextKind::Proverb:
            return "proverb";
        case TextKind::Prose:
            return "prose";
        case TextKind::Poetry:
            return "poetry";
        default:
            return "default";
    }
}

// The source table; an unreadable one is reported as a problem of its own.
std::vector<SourceRecord> ReadSources(const std::filesystem::path& path,
                                      std::vector<ContentProblem>& problems) {
    const std::optional<std::string> text = ReadFile(path);
    if (!text) {
        problems.push_back({"sources.json", 0, "missing: " + path.string()});
        return {};
    }
    std::string error;
    std::optional<std::vector<SourceRecord>> sources = SourceRecord::ParseTable(*text, error);
    if (!sources) {
        problems.push_back({"sources.json", 0, "not a source table: " + error});
        return {};
    }
    return *sources;
}

void PrintAnswersUsedTwice(const std::vector<TriviaRow>& trivia) {
    std::map<std::string, int> uses;
    for (const TriviaRow& t : trivia) {
        uses[ToUtf8(t.answer.value_or(u""))] += 1;
    }
    std::string twice;
    int n = 0;
    for (const auto& [answer, count] : uses) {
        if (count >= 2) {
            twice += (n++ % 10 == 0 ? "\n   " : " ") + answer + (count > 2 ? fmt::format("×{0}", count) : "");
        }
    }
    std::printf("\nanswers used twice: %d of %zu distinct%s\n", n, uses.size(), twice.c_str());
}

void PrintLevel(const CrosticData& puzzle) {
    std::printf("Level %d  [%s]  %s\n", puzzle.level, KindName(KindOfMeaning(puzzle.poemMeaning)),
                ToUtf8(puzzle.category).c_str());
    std::printf("  %s\n  — %s\n", ToUtf8(puzzle.mainWord).c_str(), ToUtf8(puzzle.poetOrSource).c_str());
    std::printf("  typed letters: %d, distinct: %zu\n", ClueCoverage::TypedLetterCount(puzzle.mainWord),
                ClueCoverage::QuoteLetters(puzzle.mainWord).size());
    if (puzzle.entries) {
        for (size_t i = 0; i < puzzle.entries->size(); ++i) {
            const CrosticEntry& e = (*puzzle.entries)[i];
            std::printf("  clue %zu: %s  → %s\n", i, ToUtf8(e.question).c_str(), ToUtf8(e.clue).c_str());
        }
    }
    std::printf("  coverage: %.0f%%\n", 100.0 * ClueCoverage::Of(puzzle));
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsole(false);
    std::filesystem::path content = std::filesystem::path(CROSTIC_SOURCE_DIR) / "content" / "resources";
    std::filesystem::path settingsFile =
        std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE;
    std::optional<std::filesystem::path> sourcesFile;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--content" || a == "--settings" || a == "--sources") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (a == "--sources") {
                sourcesFile = value;
            } else {
                (a == "--content" ? content : settingsFile) = value;
            }
        } else {
            args.push_back(a);
        }
    }
    if (args.empty()) {
        return Usage();
    }
    const std::string command = args[0];
    if (command == "decrypt") {
        if (args.size() != 2) {
            return Usage();
        }
        const SecureFile file = SecureFile::FromSettings(BuildSettings::Load(settingsFile));
        const std::optional<std::string> text = file.ReadDecrypted(args[1]);
        if (!text) {
            std::fprintf(stderr, "%s: cannot be decrypted with these settings\n", args[1].c_str());
            return 1;
        }
        std::printf("%s\n", text->c_str());
        return 0;
    }
    const std::optional<std::string> mainText = ReadFile(content / "Main.json");
    const std::optional<std::string> triviaText = ReadFile(content / "Trivia.json");
    if (!mainText || !triviaText) {
        std::fprintf(stderr, "%s: Main.json or Trivia.json is missing\n", content.string().c_str());
        return 1;
    }
    std::vector<PuzzleRow> rows;
    std::vector<TriviaRow> trivia;
    std::vector<ContentProblem> problems = ContentChecker::Check(*mainText, *triviaText, &rows, &trivia);
    // The sources sit beside the shipped resources: they are records, not game data.
    const std::vector<SourceRecord> sources =
        ReadSources(sourcesFile.value_or(content / ".." / "sources.json"), problems);
    if (!rows.empty()) {
        const std::vector<ContentProblem> more = CollectionRules::Check(rows, trivia, sources);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    if (command == "validate") {
        for (const ContentProblem& p : problems) {
            std::printf("%s:%d: %s\n", p.file.c_str(), p.row, p.what.c_str());
        }
        std::printf("%zu levels, %zu clues, %zu problems\n", rows.size(), trivia.size(), problems.size());
        return problems.empty() ? 0 : 1;
    }
    if (rows.empty()) {
        std::fprintf(stderr, "the puzzle table does not parse; run validate\n");
        return 1;
    }
    if (command == "show") {
        const int level = args.size() == 2 ? std::atoi(args[1].c_str()) : 0;
        if (level < 1 || level > static_cast<int>(rows.size())) {
            std::fprintf(stderr, "level must be 1 to %zu\n", rows.size());
            return 2;
        }
        PrintLevel(ClueCoverage::LoadLevel(rows, trivia, level));
        for (const SourceRecord& s : sources) {
            if (s.level == level) {
                std::printf("  source: %s\n", s.Describe().c_str());
            }
        }
        return 0;
    }
    if (command == "stats") {
        std::map<std::string, int> kinds;
        std::map<std::string, int> authors;
        std::map<int, int> lengths;
        std::vector<std::pair<double, int>> coverage;
        double sum = 0.0;
        for (int level = 1; level <= static_cast<int>(rows.size()); ++level) {
            const CrosticData puzzle = ClueCoverage::LoadLevel(rows, trivia, level);
            kinds[KindName(KindOfMeaning(puzzle.poemMeaning))] += 1;
            authors[ToUtf8(puzzle.poetOrSource)] += 1;
            lengths[ClueCoverage::TypedLetterCount(puzzle.mainWord) / 5 * 5] += 1;
            const double c = ClueCoverage::Of(puzzle);
            coverage.push_back({c, level});
            sum += c;
        }
        std::printf("levels: %zu, clues: %zu\n\nkinds:\n", rows.size(), trivia.size());
        for (const auto& [k, n] : kinds) {
            std::printf("  %-8s %d\n", k.c_str(), n);
        }
        std::printf("\nauthors:\n");
        for (const auto& [a, n] : authors) {
            std::printf("  %3d  %s\n", n, a.c_str());
        }
        std::printf("\ntyped letters:\n");
        for (const auto& [from, n] : lengths) {
            std::printf("  %2d-%2d  %d\n", from, from + 4, n);
        }
        std::sort(coverage.begin(), coverage.end());
        std::printf("\ncoverage of the quote by the four chosen clues: min %.0f%%, mean %.0f%%\nweakest:",
                    100.0 * coverage.front().first, 100.0 * sum / static_cast<double>(coverage.size()));
        for (size_t i = 0; i < coverage.size() && i < 8; ++i) {
            std::printf(" %d (%.0f%%)", coverage[i].second, 100.0 * coverage[i].first);
        }
        std::printf("\n");
        PrintAnswersUsedTwice(trivia);
        return 0;
    }
    return Usage();
}
