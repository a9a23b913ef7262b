#include <gtest/gtest.h>

#include <algorithm>

#include "platform/PreferenceStore.h"
#include "platform/TempDir.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/SavedBoard.h"

namespace crostic {
namespace {

// «آب دریا / باد»: quote words آب (cells 0-1), دریا (2-5), باد (6-8); clue rows بار, دیر, یاد
// and a fourth, راد, hidden until the trivia hint opens it. Numbers: ا1 ب2 د3 ر4 ی5.
constexpr const char16_t* QUOTE = u"آب دریا / باد";
const std::vector<std::u16string> CLUES = {u"بار", u"دیر", u"یاد", u"راد"};
constexpr const char16_t* NUMBERING = u"ابدری";

PuzzleModel Board() {
    return PuzzleModel(7, QUOTE, CLUES, NUMBERING, 3);
}

int Quote(const PuzzleModel& m, int index) {
    return m.CellAt(m.QuoteGroup(), index);
}

TEST(PuzzleModelTest, TheBoardHasTheQuoteInWordGroupsAndTheCluesWithTheirNumbers) {
    const PuzzleModel m = Board();
    EXPECT_EQ(PuzzleModel::BoardLetters(QUOTE, CLUES), u"ابدری");
    EXPECT_EQ(m.GroupSize(m.QuoteGroup()), 9);
    ASSERT_EQ(m.Words().size(), 3u);
    EXPECT_EQ(m.Cells()[static_cast<size_t>(Quote(m, 0))].number, 1);  // آ folds to ا
    EXPECT_EQ(m.Cells()[static_cast<size_t>(Quote(m, 6))].word, 2);
    EXPECT_EQ(m.Cells()[static_cast<size_t>(m.CellAt(1, 2))].number, 4);
    EXPECT_FALSE(m.IsShown(m.CellAt(3, 0)));
    EXPECT_EQ(m.Hearts(), PuzzleModel::HEARTS);
    EXPECT_FALSE(m.HasProgress());
}

TEST(PuzzleModelTest, AJudgedLetterSolvesItsNumberOnEveryShownCellOrCostsAHeart) {
    struct Case {
        const char* what;
        int group, index;
        char16_t typed;
        bool correct;
        int filled;  // other cells the letter fills
        int errors, hearts;
    };
    const Case cases[] = {
        // ب: quote cells 1 and 6, clue cells (0,0); the hidden row has none.
        {"right letter in the quote", 4, 1, u'ب', true, 2, 0, 3},
        // ا: quote 0, 5, 7; clue (0,1), (2,1); the hidden row's ا stays hidden.
        {"a written form folds to its letter", 4, 0, u'آ', true, 4, 0, 3},
        {"right letter in a clue", 1, 0, u'د', true, 3, 0, 3},
        {"wrong letter", 4, 2, u'ژ', false, 0, 1, 2},
    };
    for (const Case& c : cases) {
        PuzzleModel m = Board();
        const int cell = m.CellAt(c.group, c.index);
        const PuzzleModel::Move move = m.Judge(cell, c.typed);
        EXPECT_EQ(move.correct, c.correct) << c.what;
        EXPECT_EQ(static_cast<int>(move.filled.size()), c.filled) << c.what;
        EXPECT_EQ(m.Errors(), c.errors) << c.what;
        EXPECT_EQ(m.Hearts(), c.hearts) << c.what;
        EXPECT_EQ(m.IsTypeable(cell), !c.correct) << c.what;
        for (int other : move.filled) {
            EXPECT_TRUE(m.IsSolved(other) && m.IsShown(other)) << c.what;
        }
        EXPECT_TRUE(m.HasProgress()) << c.what;
    }
}

TEST(PuzzleModelTest, ACellThatCannotBeTypedIntoIsNoMove) {
    PuzzleModel m = Board();
    m.Judge(Quote(m, 1), u'ب');
    struct Case {
        const char* what;
        int cell;
    };
    const Case cases[] = {{"solved", Quote(m, 6)}, {"hidden row", m.CellAt(3, 0)}, {"no such cell", 99}};
    for (const Case& c : cases) {
        const PuzzleModel::Move move = m.Judge(c.cell, u'ژ');
        EXPECT_FALSE(move.correct) << c.what;
        EXPECT_EQ(m.Errors(), 0) << c.what;
    }
}

TEST(PuzzleModelTest, LettersCompleteWordsAndCluesAndTheQuoteWinsWithTheStarRule) {
    PuzzleModel m = Board();
    PuzzleModel::Move move = m.Judge(Quote(m, 0), u'ا');
    EXPECT_TRUE(move.completedWords.empty());
    move = m.Judge(Quote(m, 1), u'ب');
    EXPECT_EQ(move.completedWords, std::vector<int>{0});  // آب
    move = m.Judge(Quote(m, 8), u'د');
    EXPECT_EQ(move.completedWords, std::vector<int>{2});  // باد
    move = m.Judge(Quote(m, 3), u'ر');
    EXPECT_EQ(move.completedClues, std::vector<int>{0});  // بار
    EXPECT_FALSE(move.won);
    move = m.Judge(Quote(m, 4), u'ی');
    EXPECT_EQ(move.completedWords, std::vector<int>{1});
    EXPECT_EQ(move.completedClues, (std::vector<int>{1, 2}));
    EXPECT_TRUE(move.won);
    EXPECT_TRUE(m.IsWon());
    EXPECT_EQ(m.LockedClues(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(m.Judge(m.CellAt(3, 0), u'ر').correct);
    // After the win the hidden row can still be opened, and shows its solved letters.
    EXPECT_EQ(m.ShowClue(3).completedClues, std::vector<int>{3});

    // A clue letter the quote lacks can still be typed once the quote is won; it wins nothing more.
    PuzzleModel small(1, u"آب", {u"بز"}, u"ابز");
    small.Judge(small.CellAt(1, 0), u'ا');
    EXPECT_TRUE(small.Judge(small.CellAt(1, 1), u'ب').won);
    const PuzzleModel::Move late = small.Judge(small.CellAt(0, 1), u'ز');
    EXPECT_TRUE(late.correct);
    EXPECT_FALSE(late.won);
    EXPECT_EQ(late.completedClues, std::vector<int>{0});

    struct Stars {
        float seconds;
        int errors, stars;
    };
    const Stars rule[] = {{30, 0, 3},  {89.9f, 0, 3},  {89.9f, 1, 2}, {90, 0, 2},
                          {180, 0, 2}, {180.1f, 0, 1}, {30, 2, 1},    {120, 1, 1}};
    for (const Stars& s : rule) {
        EXPECT_EQ(PuzzleModel::Stars(s.seconds, s.errors), s.stars) << s.seconds << " s, " << s.errors;
    }
}

// What a move completes is what the board shows at once, wherever the move's letter lands: in the
// cell played or in the cells it fills, by a typed letter or a hint.
TEST(PuzzleModelTest, AMoveCompletesTheWordsAndCluesOfEveryCellItFills) {
    struct Case {
        const char* what;
        std::u16string quote;
        std::vector<std::u16string> clues;
        std::u16string numbering;
        std::vector<std::pair<int, char16_t>> before;  // quote cells typed first
        int group, index;                              // the move's cell
        bool reveal;                                   // the random-letter hint instead of a letter
        std::vector<int> words, clueRows;
        bool won;
    };
    const std::vector<Case> cases = {
        {"a letter typed in a clue completes the quote word it fills",
         QUOTE,
         CLUES,
         NUMBERING,
         {{0, u'ا'}},
         0,
         0,
         false,
         {0},
         {},
         false},
        {"a hint in a clue completes the quote word it fills",
         QUOTE,
         CLUES,
         NUMBERING,
         {{0, u'ا'}},
         0,
         0,
         true,
         {0},
         {},
         false},
        {"one letter fills two words",
         QUOTE,
         CLUES,
         NUMBERING,
         {{0, u'ا'}, {8, u'د'}},
         4,
         1,
         false,
         {0, 2},
         {},
         false},
        // ؤ has no key: its word is written from the start and counts as complete with the first
        // right letter, as the board shows it.
        {"a word of written letters only completes with the first right letter",
         u"آب ؤ",
         {u"بآ"},
         u"اب",
         {},
         1,
         0,
         false,
         {1},
         {},
         false},
        {"the last letter completes its word, its clue and wins",
         u"آب ؤ",
         {u"بآ"},
         u"اب",
         {{0, u'ا'}},
         0,
         0,
         false,
         {0},
         {0},
         true},
    };
    for (const Case& c : cases) {
        PuzzleModel m(1, c.quote, c.clues, c.numbering, static_cast<int>(c.clues.size()));
        for (const auto& [index, letter] : c.before) {
            ASSERT_TRUE(m.Judge(Quote(m, index), letter).correct) << c.what;
        }
        const int cell = m.CellAt(c.group, c.index);
        const PuzzleModel::Move move =
            c.reveal ? m.Reveal(cell) : m.Judge(cell, m.Cells()[static_cast<size_t>(cell)].letter);
        std::vector<int> words = move.completedWords;
        std::sort(words.begin(), words.end());
        EXPECT_EQ(words, c.words) << c.what;
        EXPECT_EQ(move.completedClues, c.clueRows) << c.what;
        EXPECT_EQ(move.won, c.won) << c.what;
        for (int w : move.completedWords) {
            EXPECT_TRUE(m.IsWordComplete(w)) << c.what;
        }
        // Nothing is completed twice.
        const PuzzleModel::Move again = m.Judge(cell, m.Cells()[static_cast<size_t>(cell)].letter);
        EXPECT_TRUE(again.completedWords.empty() && again.completedClues.empty() && !again.won) << c.what;
    }
}

TEST(PuzzleModelTest, HintsGiveALetterOrOpenARowAndCount) {
    PuzzleModel m = Board();
    const std::vector<int> candidates = m.RandomHintCandidates();
    ASSERT_EQ(candidates.size(), 9u + 9u);
    EXPECT_EQ(candidates.front(), Quote(m, 0));
    EXPECT_EQ(candidates[9], m.CellAt(0, 0));
    m.Judge(Quote(m, 2), u'د');
    const PuzzleModel::Move given = m.Reveal(Quote(m, 3));
    EXPECT_TRUE(given.correct);
    EXPECT_EQ(m.RandomHints(), 1);
    EXPECT_EQ(m.Errors(), 0);
    for (int cell : m.RandomHintCandidates()) {
        EXPECT_TRUE(m.IsTypeable(cell));
        EXPECT_NE(m.Cells()[static_cast<size_t>(cell)].number, 3);
    }
    // The hidden row راد opens with ر and د already solved elsewhere.
    const PuzzleModel::Move opened = m.ShowClue(3);
    EXPECT_EQ(opened.filled, (std::vector<int>{m.CellAt(3, 0), m.CellAt(3, 2)}));
    EXPECT_TRUE(m.IsTypeable(m.CellAt(3, 1)));
    EXPECT_EQ(m.TriviaActivations(), 1);
    EXPECT_EQ(m.UsedTrivia(), std::vector<int>{3});
    EXPECT_TRUE(m.ShowClue(3).filled.empty());
    EXPECT_EQ(m.TriviaActivations(), 1);
}

TEST(PuzzleModelTest, FocusMovesOnThroughTheGroupThenTheRowsAfterItAndTheQuoteWrappingRound) {
    PuzzleModel m = Board();
    m.Judge(Quote(m, 0), u'ا');
    struct Case {
        int group, index;
        int expectGroup, expectIndex;
    };
    const Case cases[] = {
        {4, 0, 4, 1},  // past the solved ا
        {4, 8, 4, 8},  // the last quote cell itself
        {0, 1, 0, 2},  // (0,1) is ا: solved
        {1, 3, 2, 0},  // past the end of a row: the next row
        {2, 3, 4, 1},  // past the last shown row: the quote
    };
    for (const Case& c : cases) {
        const int next = m.NextCell(c.group, c.index);
        ASSERT_GE(next, 0);
        EXPECT_EQ(m.Cells()[static_cast<size_t>(next)].group, c.expectGroup) << c.group << "," << c.index;
        EXPECT_EQ(m.Cells()[static_cast<size_t>(next)].index, c.expectIndex) << c.group << "," << c.index;
    }
    for (char16_t letter : {u'ب', u'د', u'ر', u'ی'}) {
        m.Judge(m.NextCell(4, 0), letter);
    }
    EXPECT_EQ(m.NextCell(4, 0), -1);
}

TEST(PuzzleModelTest, ASavedStateLoadsBackToTheSameBoardAndFocusOrder) {
    PuzzleModel m = Board();
    m.Judge(Quote(m, 1), u'ب');
    m.Judge(Quote(m, 2), u'ژ');
    m.Judge(Quote(m, 8), u'د');
    m.Reveal(Quote(m, 3));
    m.ShowClue(3);
    const BoardState saved = m.State(42.5);
    std::string error;
    const std::optional<BoardState> read = BoardState::FromJson(saved.ToJson(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, saved);
    std::string why;
    const std::optional<PuzzleModel> loaded = PuzzleModel::FromState(*read, QUOTE, CLUES, why);
    ASSERT_TRUE(loaded) << why;
    EXPECT_EQ(loaded->State(42.5), saved);
    EXPECT_EQ(loaded->Hearts(), 2);
    EXPECT_EQ(loaded->LockedClues(), m.LockedClues());
    EXPECT_EQ(loaded->RandomHintCandidates(), m.RandomHintCandidates());
    for (int g = 0; g <= m.QuoteGroup(); ++g) {
        for (int i = 0; i < m.GroupSize(g); ++i) {
            EXPECT_EQ(loaded->NextCell(g, i), m.NextCell(g, i)) << g << "," << i;
            EXPECT_EQ(loaded->IsTypeable(m.CellAt(g, i)), m.IsTypeable(m.CellAt(g, i))) << g << "," << i;
        }
    }
    for (int w = 0; w < 3; ++w) {
        EXPECT_EQ(loaded->IsWordComplete(w), m.IsWordComplete(w)) << w;
    }
}

TEST(PuzzleModelTest, AStateForOtherContentOrOneThatDoesNotHoldTogetherIsRefused) {
    PuzzleModel m = Board();
    m.Judge(Quote(m, 1), u'ب');
    const BoardState good = m.State(10.0);
    struct Case {
        const char* what;
        void (*change)(BoardState&);
        std::u16string quote;
        std::vector<std::u16string> clues;
    };
    const std::vector<std::u16string> otherClues = {u"بار", u"دیر", u"یاد", u"ابر"};
    const Case cases[] = {
        {"the quote changed", [](BoardState&) {}, u"آب دریا / بار", CLUES},
        {"a clue changed", [](BoardState&) {}, QUOTE, otherClues},
        {"numbering misses a letter", [](BoardState& s) { s.numbering = u"ابدر"; }, QUOTE, CLUES},
        {"numbering repeats a letter", [](BoardState& s) { s.numbering = u"ابدرر"; }, QUOTE, CLUES},
        {"number out of range", [](BoardState& s) { s.solvedNumbers = {6}; }, QUOTE, CLUES},
        {"no hearts left", [](BoardState& s) { s.hearts = 0; }, QUOTE, CLUES},
        {"no such clue row",
         [](BoardState& s) {
             s.displayedClues = {0, 4};
         },
         QUOTE, CLUES},
        {"already won",
         [](BoardState& s) {
             s.solvedNumbers = {1, 2, 3, 4, 5};
         },
         QUOTE, CLUES},
    };
    for (const Case& c : cases) {
        BoardState state = good;
        c.change(state);
        std::string why;
        EXPECT_FALSE(PuzzleModel::FromState(state, c.quote, c.clues, why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
    std::string why;
    EXPECT_TRUE(PuzzleModel::FromState(good, QUOTE, CLUES, why)) << why;
}

TEST(BoardStateTest, TextThatIsNotABoardIsRefused) {
    const std::string good = Board().State(1.0).ToJson();
    const std::string cases[] = {
        "", "[]", "{\"level\": 1}", R"({"level": "1"})", good.substr(0, good.size() / 2),
    };
    for (const std::string& text : cases) {
        std::string error;
        EXPECT_FALSE(BoardState::FromJson(text, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
    BoardState negative = Board().State(-1.0);
    std::string error;
    EXPECT_FALSE(BoardState::FromJson(negative.ToJson(), error));
    negative = Board().State(1.0);
    negative.errors = -2;
    EXPECT_FALSE(BoardState::FromJson(negative.ToJson(), error));
}

TEST(SavedBoardTest, ABoardIsKeptUnderItsLevelsKeyAndAnUnreadableOneIsRemoved) {
    TempDir dir;
    PreferenceStore store(dir.Path() / "prefs.db");
    const BoardState state = Board().State(3.0);
    const SavedBoard levels;
    const SavedBoard daily("Board_Daily_{0}");
    levels.Save(store, state);
    EXPECT_TRUE(store.HasKey("Board_Puzzle_7"));
    EXPECT_FALSE(daily.Load(store, 7));
    daily.Save(store, state);
    EXPECT_EQ(levels.Load(store, 7), state);
    EXPECT_EQ(daily.Load(store, 7), state);
    levels.Clear(store, 7);
    EXPECT_FALSE(store.HasKey("Board_Puzzle_7"));
    EXPECT_TRUE(store.HasKey("Board_Daily_7"));

    // Text that is no board, and level 7's board under level 8's key.
    for (const std::string& text : {std::string("not json"), state.ToJson()}) {
        store.SetString("Board_Puzzle_8", text);
        EXPECT_FALSE(levels.Load(store, 8)) << text;
        EXPECT_FALSE(store.HasKey("Board_Puzzle_8")) << text;
    }
}

}  // namespace
}  // namespace crostic
