#include "ClueCoverage.h"

#include <set>

#include "content/ContentLimits.h"
#include "content/PuzzleLoader.h"
#include "play/LetterRules.h"

namespace crostic {

CrosticData ClueCoverage::LoadLevel(const std::vector<PuzzleRow>& rows, const std::vector<TriviaRow>& trivia,
                                    int level) {
    CrosticData puzzle = CrosticData::FromPuzzleRow(rows.at(static_cast<size_t>(level - 1)), level);
    const std::optional<std::vector<TriviaRow>> saved = PuzzleLoader::AllTrivia;
    PuzzleLoader::AllTrivia = trivia;
    PuzzleLoader loader;
    loader.AssignRandomTriviaToPuzzle(puzzle);
    PuzzleLoader::AllTrivia = saved;
    return puzzle;
}

std::u16string ClueCoverage::QuoteLetters(const std::u16string& quote) {
    std::set<char16_t> letters;
    for (char16_t c : quote) {
        if (LetterRules::IsTypedChar(c) && !LetterRules::IsFixedChar(c)) {
            letters.insert(LetterRules::NormalizePersianChar(c));
        }
    }
    return std::u16string(letters.begin(), letters.end());
}

int ClueCoverage::TypedLetterCount(const std::u16string& text) {
    return ContentLimits::LetterCount(text);
}

double ClueCoverage::Of(const CrosticData& puzzle) {
    const std::u16string letters = QuoteLetters(puzzle.mainWord);
    if (letters.empty() || !puzzle.entries) {
        return 0.0;
    }
    std::set<char16_t> answered;
    for (const CrosticEntry& entry : *puzzle.entries) {
        for (char16_t c : entry.clue) {
            answered.insert(LetterRules::NormalizePersianChar(c));
        }
    }
    int covered = 0;
    for (char16_t c : letters) {
        covered += answered.count(c) > 0 ? 1 : 0;
    }
    return static_cast<double>(covered) / static_cast<double>(letters.size());
}

}  // namespace crostic
