#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tutorial/CrosticTutorialManager.h"
#include "tutorial/TutorialLetterRules.h"
#include "tutorial/TutorialNumbering.h"
#include "tutorial/TutorialQuoteLayout.h"

namespace crostic {
namespace {

using Tutorial = CrosticTutorialManager;

std::vector<std::u16string> Answers(const Tutorial::CrosticData& record) {
    std::vector<std::u16string> answers;
    for (const Tutorial::Entry& entry : record.entries) {
        answers.push_back(entry.clue);
    }
    return answers;
}

// The tutorial lays out its board with its own layout and numbering and binds each cell to the
// model by place: the n-th quote cell, word w of the layout, letter j of a clue. A model that
// counted the lesson's cells or words differently would judge one cell's letter for another.
TEST(TutorialBoardModelTest, TheLessonsCellsWordsAndNumbersAreTheModels) {
    const Tutorial::CrosticData lesson = Tutorial::TutorialPuzzle();
    const PuzzleModel model = Tutorial::BoardModel(lesson);
    const std::map<char16_t, int> numbers = TutorialNumbering::Number(lesson.mainWord, Answers(lesson));

    const std::vector<TutorialQuoteLayout::Word> words = TutorialQuoteLayout::Words(lesson.mainWord);
    ASSERT_EQ(model.Words().size(), words.size());
    int quoteCell = 0;
    for (size_t w = 0; w < words.size(); ++w) {
        EXPECT_EQ(model.Words()[w].letters, words[w].letters) << "word " << w;
        for (char16_t letter : words[w].letters) {
            const int cell = model.CellAt(model.QuoteGroup(), quoteCell++);
            ASSERT_GE(cell, 0);
            const PuzzleModel::Cell& c = model.Cells()[static_cast<size_t>(cell)];
            EXPECT_EQ(c.letter, letter);
            EXPECT_EQ(c.word, static_cast<int>(w));
            EXPECT_EQ(c.number, numbers.at(TutorialLetterRules::NormalizePersianChar(letter)));
        }
    }
    EXPECT_EQ(model.GroupSize(model.QuoteGroup()), quoteCell);

    for (size_t k = 0; k < lesson.entries.size(); ++k) {
        const std::u16string& answer = lesson.entries[k].clue;
        ASSERT_EQ(model.GroupSize(static_cast<int>(k)), static_cast<int>(answer.size()));
        for (size_t j = 0; j < answer.size(); ++j) {
            const int cell = model.CellAt(static_cast<int>(k), static_cast<int>(j));
            EXPECT_TRUE(model.IsShown(cell)) << "clue " << k;
            EXPECT_EQ(model.Cells()[static_cast<size_t>(cell)].number,
                      numbers.at(TutorialLetterRules::NormalizePersianChar(answer[j])));
        }
    }
}

// The lesson plays as the tutorial drives it: its letters are revealed, each right letter is
// judged once in its first open cell; the last one wins and every word and both clues complete.
TEST(TutorialBoardModelTest, TheLessonPlayedThroughCompletesEveryWordAndClueAndWins) {
    PuzzleModel model = Tutorial::BoardModel(Tutorial::TutorialPuzzle());
    for (char16_t letter : Tutorial::LETTERS_TO_PRE_REVEAL) {
        const int number = model.NumberOf(letter);
        for (size_t i = 0; i < model.Cells().size(); ++i) {
            if (model.Cells()[i].number == number && model.IsTypeable(static_cast<int>(i))) {
                EXPECT_TRUE(model.Reveal(static_cast<int>(i)).correct);
                break;
            }
        }
        EXPECT_TRUE(model.IsNumberSolved(number)) << "pre-revealed letter " << number;
    }
    std::vector<int> words;
    std::vector<int> clues;
    int wins = 0;
    for (int cell = model.NextCell(model.QuoteGroup(), 0); cell >= 0;
         cell = model.NextCell(model.QuoteGroup(), 0)) {
        const PuzzleModel::Move move = model.Judge(cell, model.Cells()[static_cast<size_t>(cell)].letter);
        ASSERT_TRUE(move.correct);
        words.insert(words.end(), move.completedWords.begin(), move.completedWords.end());
        clues.insert(clues.end(), move.completedClues.begin(), move.completedClues.end());
        wins += move.won ? 1 : 0;
    }
    EXPECT_TRUE(model.IsWon());
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(model.Errors(), 0);
    // Words a reveal completed were completed then; the rest by the letters typed.
    for (int w = 0; w < static_cast<int>(model.Words().size()); ++w) {
        EXPECT_TRUE(model.IsWordComplete(w)) << "word " << w;
    }
    std::sort(clues.begin(), clues.end());
    EXPECT_EQ(clues, (std::vector<int>{0, 1}));
    EXPECT_FALSE(words.empty());
}

}  // namespace
}  // namespace crostic
