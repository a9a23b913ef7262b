// The trivia pool "Trivia": strictly (as the content tool reads it) and as the game reads it
// (unreadable rows left out), then the clue draw of a level from what was read.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "content/ContentLimits.h"
#include "content/CrosticData.h"
#include "content/PuzzleLoader.h"
#include "content/TriviaRow.h"
#include "platform/Log.h"

using namespace crostic;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::SetConsole(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto strict = TriviaRow::ParseTable(text, error);
    std::vector<std::string> skipped;
    const auto pool = TriviaRow::ParsePool(text, error, skipped);
    // The game's reading never keeps fewer rows than the strict one accepts.
    if (strict && (!pool || pool->size() != strict->size() || !skipped.empty())) {
        std::abort();
    }
    if (!pool) {
        return 0;
    }
    for (const TriviaRow& row : *pool) {
        ContentLimits::AnswerProblem(row.answer.value_or(u""));
        row.ToEntry();
    }
    PuzzleLoader::AllTrivia = *pool;
    const PuzzleLoader loader;
    CrosticData puzzle;
    puzzle.level = pool->empty() ? 1 : pool->front().level;
    loader.AssignRandomTriviaToPuzzle(puzzle);
    if (!puzzle.entries || puzzle.entries->size() != PuzzleLoader::CLUE_COUNT) {
        std::abort();
    }
    PuzzleLoader::AllTrivia.reset();
    return 0;
}
