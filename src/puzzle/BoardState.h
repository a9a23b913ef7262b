#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace crostic {

// A puzzle board in progress as a value: what the player has solved and spent on one level, so
// that a level left unfinished opens again exactly where it was. It names the level's quote and
// clue answers, so a board kept for content that has changed since can be told apart.
struct BoardState {
    int level = 0;
    std::u16string quote;
    std::vector<std::u16string> clues;  // the answers of the board's clue rows, in row order
    std::u16string numbering;           // the board's letters in the order of their numbers (1 first)
    std::vector<int> solvedNumbers;     // in the order they were solved
    std::vector<int> displayedClues;
    std::vector<int> lockedClues;  // in the order they were completed
    std::vector<int> usedTrivia;   // clue rows opened with the trivia hint
    int triviaActivations = 0;
    int randomHints = 0;
    int errors = 0;
    int hearts = 0;
    double elapsedSeconds = 0.0;

    bool operator==(const BoardState&) const = default;

    std::string ToJson() const;
    // Gives nothing, and the reason in `error`, for text that is not such an object (wrong types,
    // a negative count, a time that is not a finite non-negative number).
    static std::optional<BoardState> FromJson(std::string_view text, std::string& error);
};

}  // namespace crostic
