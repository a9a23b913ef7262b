#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzle/BoardState.h"
#include "puzzle/QuoteWords.h"

namespace crostic {

// The rules of one puzzle board, with no screen and no clock: the quote's cells in word groups,
// the clue rows' cells, the numbering of the letters, which numbers are solved, which clue rows
// are shown and completed, which quote words are complete, the errors, hearts and hints spent,
// the win and the stars. Cells are addressed by group (a clue row 0..ClueCount()-1, or the quote
// as QuoteGroup()) and index within it, as the board shows them. A correct letter solves its
// number everywhere it is shown; the board's state is a BoardState that saves and loads.
class PuzzleModel {
  public:
    static constexpr int HEARTS = 3;

    struct Cell {
        int group = 0;
        int index = 0;
        char16_t letter = 0;  // as written
        int number = 0;       // 0 for a pre-filled cell
        bool prefilled = false;
        int word = -1;  // the quote's word group of a quote cell
    };

    // What one move did: the number it solved, the cells that move filled besides the one played,
    // the clue rows and quote words it completed, and whether it won the puzzle.
    struct Move {
        bool correct = false;
        int number = 0;
        std::vector<int> filled;
        std::vector<int> completedClues;
        std::vector<int> completedWords;
        bool won = false;
    };

    PuzzleModel() = default;
    // numbering: the board's letters in the order of their numbers; clue rows beyond the first
    // shownClues start hidden.
    PuzzleModel(int level, std::u16string quote, std::vector<std::u16string> clues, std::u16string numbering,
                int shownClues = 4);

    // The distinct letters of a board, folded, in code order (the numbering shuffles them).
    static std::u16string BoardLetters(const std::u16string& quote, const std::vector<std::u16string>& clues);
    // The star rule: 3 below 90 s without errors, 2 below 90 s with one error or up to 180 s
    // without errors, otherwise 1.
    static int Stars(float seconds, int errors);

    // The board a saved state describes, for the level's current quote and clues. A state made
    // for other content (another quote, other clues, a numbering that does not cover the board's
    // letters) or one that does not hold together gives nothing and the reason.
    static std::optional<PuzzleModel> FromState(const BoardState& state, const std::u16string& quote,
                                                const std::vector<std::u16string>& clues, std::string& why);
    BoardState State(double elapsedSeconds) const;

    int Level() const { return level_; }
    int ClueCount() const { return static_cast<int>(clues_.size()); }
    int QuoteGroup() const { return ClueCount(); }
    const std::u16string& Numbering() const { return numbering_; }
    const std::vector<Cell>& Cells() const { return cells_; }
    const std::vector<WordGroup>& Words() const { return words_; }
    // The cell at a board position, or -1.
    int CellAt(int group, int index) const;
    int GroupSize(int group) const;
    int NumberOf(char16_t letter) const;

    bool IsSolved(int cell) const;
    bool IsShown(int cell) const;
    bool IsTypeable(int cell) const { return IsShown(cell) && !IsSolved(cell); }
    bool IsNumberSolved(int number) const;
    bool IsClueShown(int clue) const;
    bool IsClueLocked(int clue) const;
    bool IsWordComplete(int word) const;
    bool IsWon() const;
    // Whether anything was played on the board: a letter judged or a hint spent.
    bool HasProgress() const { return judged_ > 0 || randomHints_ > 0 || triviaActivations_ > 0; }

    // Judges a letter typed into a typeable cell. Right: its number is solved wherever shown.
    // Wrong: one error, one heart less. A cell that cannot be typed into is no move. The clue
    // cells left once the quote is won can still be filled.
    Move Judge(int cell, char16_t typed);
    // The random-letter hint: the cell's letter is given, as if typed right, and counted as a hint.
    Move Reveal(int cell);
    // The trivia hint: a hidden clue row is shown (letters solved elsewhere appear in it).
    Move ShowClue(int clue);
    // The cells the random-letter hint may give: typeable quote cells in reading order, then
    // typeable clue cells by row.
    std::vector<int> RandomHintCandidates() const;
    // The next typeable cell from (group, index) on: the rest of that group, then the clue rows
    // after it and the quote, wrapping round; -1 when nothing is left to type.
    int NextCell(int group, int index) const;
    // Back to a fresh board with the same numbering and clues.
    void Restart();

    int Errors() const { return errors_; }
    int Hearts() const { return hearts_; }
    int RandomHints() const { return randomHints_; }
    int TriviaActivations() const { return triviaActivations_; }
    const std::vector<int>& DisplayedClues() const { return displayedClues_; }
    const std::vector<int>& LockedClues() const { return lockedClues_; }
    const std::vector<int>& UsedTrivia() const { return usedTrivia_; }
    const std::vector<int>& SolvedNumbers() const { return solvedNumbers_; }

  private:
    void Build();
    // Solves a number and notes what it completed.
    Move Solve(int cell);
    void CompleteClues(Move& move);
    void CompleteWords(Move& move);

    int level_ = 0;
    std::u16string quote_;
    std::vector<std::u16string> clues_;
    std::u16string numbering_;
    int initiallyShown_ = 4;
    std::vector<Cell> cells_;
    std::vector<WordGroup> words_;
    // Where each group's cells start in cells_ (the clue rows, then the quote), and the end.
    std::vector<int> groupStarts_;
    std::vector<int> solvedNumbers_;
    std::vector<int> displayedClues_;
    std::vector<int> lockedClues_;
    std::vector<int> completedWords_;
    std::vector<int> usedTrivia_;
    int triviaActivations_ = 0;
    int randomHints_ = 0;
    int errors_ = 0;
    int hearts_ = HEARTS;
    int judged_ = 0;
};

}  // namespace crostic
