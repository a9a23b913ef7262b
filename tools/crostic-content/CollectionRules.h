#pragma once

#include <string>
#include <vector>

#include "ContentChecker.h"
#include "SourceRecord.h"
#include "content/PuzzleRow.h"
#include "content/TriviaRow.h"

namespace crostic {

// The rules that look at the tables as a whole rather than row by row: every level has its
// source on record, no answer is worn out, spelled two ways or asked twice in other words, a
// question never gives its answer away, clues keep to one list of categories, no poet crowds
// the map, and the four clues a level draws cover enough of its quote.
class CollectionRules {
  public:
    static constexpr int MAX_ANSWER_USES = 2;
    // Two questions for the same answer at least this similar are one question reworded.
    static constexpr double REWORDED_SIMILARITY = 0.6;
    // The same by their words: «ماه دوم تابستان» and «دومین ماه تابستان» share few letter pairs
    // but every word.
    static constexpr double REWORDED_WORD_SIMILARITY = 0.6;
    // An answer this long gives itself away inside a longer word too («لیمو» in «لیموناد»,
    // «هفت» in «هفته»); a shorter one only as a word of its own («نی» sits in «ایرانی»).
    static constexpr size_t MIN_ANSWER_LETTERS_INSIDE_A_WORD = 3;
    static constexpr int MAX_POET_PERCENT = 8;
    static constexpr double MIN_LEVEL_COVERAGE = 0.5;
    static constexpr double MIN_MEAN_COVERAGE = 2.0 / 3.0;
    static const std::vector<std::u16string> CATEGORIES;

    // All of the rules below on parsed tables.
    static std::vector<ContentProblem> Check(const std::vector<PuzzleRow>& rows,
                                             const std::vector<TriviaRow>& trivia,
                                             const std::vector<SourceRecord>& sources);

    static std::vector<ContentProblem> MissingSources(const std::vector<PuzzleRow>& rows,
                                                      const std::vector<SourceRecord>& sources);
    static std::vector<ContentProblem> RepeatedAnswers(const std::vector<TriviaRow>& trivia);
    // One answer written two ways (سمبوسه/سنبوسه) dodges the count of its uses.
    static std::vector<ContentProblem> SpellingVariants(const std::vector<TriviaRow>& trivia);
    static std::vector<ContentProblem> RewordedQuestions(const std::vector<TriviaRow>& trivia);
    static std::vector<ContentProblem> AnswerInQuestion(const std::vector<TriviaRow>& trivia);
    static std::vector<ContentProblem> UnknownCategories(const std::vector<TriviaRow>& trivia);
    static std::vector<ContentProblem> PoetSpread(const std::vector<PuzzleRow>& rows);
    static std::vector<ContentProblem> CoverageFloor(const std::vector<PuzzleRow>& rows,
                                                     const std::vector<TriviaRow>& trivia);

    // Dice coefficient of the letter pairs of two texts (letters folded as the game compares
    // them; spaces, joiners and punctuation dropped): 1 for the same letters in the same order,
    // 0 for texts that share no pair.
    static double Similarity(const std::u16string& a, const std::u16string& b);
    // Dice coefficient of the sets of words two texts ask about: words folded like letters, the
    // joiner kept inside a word, a simple ending (‌ها، ‌های، ‌ترین، ‌ین، ‌ای، ‌ی) dropped, and
    // question and function words («کدام»، «است»، «را»، «در») left out. 0 when either text asks nothing.
    static double WordSimilarity(const std::u16string& a, const std::u16string& b);

    // The poet a level counts for; "" for proverbs and anonymous texts.
    static std::u16string PoetOf(const PuzzleRow& row);
};

}  // namespace crostic
