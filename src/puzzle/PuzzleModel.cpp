#include "puzzle/PuzzleModel.h"

#include <algorithm>
#include <set>

#include "puzzle/LetterRules.h"

namespace crostic {

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

void AddOnce(std::vector<int>& list, int value) {
    if (!Contains(list, value)) {
        list.push_back(value);
    }
}

}  // namespace

PuzzleModel::PuzzleModel(int level, std::u16string quote, std::vector<std::u16string> clues,
                         std::u16string numbering, int shownClues)
    : level_(level),
      quote_(std::move(quote)),
      clues_(std::move(clues)),
      numbering_(std::move(numbering)),
      initiallyShown_(shownClues) {
    Build();
    Restart();
}

std::u16string PuzzleModel::BoardLetters(const std::u16string& quote,
                                         const std::vector<std::u16string>& clues) {
    std::set<char16_t> unique;
    auto collect = [&unique](const std::u16string& text) {
        for (char16_t c : text) {
            if (LetterRules::IsPersianChar(c)) {
                unique.insert(LetterRules::NormalizePersianChar(c));
            }
        }
    };
    collect(quote);
    for (const std::u16string& clue : clues) {
        collect(clue);
    }
    return std::u16string(unique.begin(), unique.end());
}

int PuzzleModel::Stars(float seconds, int errors) {
    if (seconds < 90.0f && errors == 0) {
        return 3;
    }
    if (seconds < 90.0f && errors == 1) {
        return 2;
    }
    if (errors == 0 && seconds <= 180.0f) {
        return 2;
    }
    return 1;
}

void PuzzleModel::Build() {
    cells_.clear();
    auto add = [this](int group, int index, char16_t c, int word) {
        Cell cell;
        cell.group = group;
        cell.index = index;
        cell.letter = c;
        cell.prefilled = LetterRules::IsPrefilledChar(c);
        cell.number = cell.prefilled ? 0 : NumberOf(c);
        cell.word = word;
        cells_.push_back(cell);
    };
    groupStarts_.clear();
    for (int g = 0; g < ClueCount(); ++g) {
        groupStarts_.push_back(static_cast<int>(cells_.size()));
        int index = 0;
        for (char16_t c : clues_[static_cast<size_t>(g)]) {
            if (LetterRules::IsTypedChar(c)) {
                add(g, index++, c, -1);
            }
        }
    }
    words_ = QuoteWords::Split(quote_);
    groupStarts_.push_back(static_cast<int>(cells_.size()));
    int index = 0;
    for (size_t w = 0; w < words_.size(); ++w) {
        for (char16_t c : words_[w].letters) {
            add(QuoteGroup(), index++, c, static_cast<int>(w));
        }
    }
    groupStarts_.push_back(static_cast<int>(cells_.size()));
}

void PuzzleModel::Restart() {
    solvedNumbers_.clear();
    displayedClues_.clear();
    for (int g = 0; g < std::min(initiallyShown_, ClueCount()); ++g) {
        displayedClues_.push_back(g);
    }
    lockedClues_.clear();
    completedWords_.clear();
    usedTrivia_.clear();
    triviaActivations_ = 0;
    randomHints_ = 0;
    errors_ = 0;
    hearts_ = HEARTS;
    judged_ = 0;
}

int PuzzleModel::CellAt(int group, int index) const {
    if (index < 0 || index >= GroupSize(group)) {
        return -1;
    }
    return groupStarts_[static_cast<size_t>(group)] + index;
}

int PuzzleModel::GroupSize(int group) const {
    // A board built with no puzzle has no groups.
    if (group < 0 || static_cast<size_t>(group) + 1 >= groupStarts_.size()) {
        return 0;
    }
    return groupStarts_[static_cast<size_t>(group) + 1] - groupStarts_[static_cast<size_t>(group)];
}

int PuzzleModel::NumberOf(char16_t letter) const {
    const size_t at = numbering_.find(LetterRules::NormalizePersianChar(letter));
    return at == std::u16string::npos ? 0 : static_cast<int>(at) + 1;
}

bool PuzzleModel::IsNumberSolved(int number) const {
    return Contains(solvedNumbers_, number);
}

bool PuzzleModel::IsSolved(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(cells_.size())) {
        return false;
    }
    const Cell& c = cells_[static_cast<size_t>(cell)];
    return c.prefilled || IsNumberSolved(c.number);
}

bool PuzzleModel::IsShown(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(cells_.size())) {
        return false;
    }
    const Cell& c = cells_[static_cast<size_t>(cell)];
    return c.group == QuoteGroup() || IsClueShown(c.group);
}

bool PuzzleModel::IsClueShown(int clue) const {
    return Contains(displayedClues_, clue);
}

bool PuzzleModel::IsClueLocked(int clue) const {
    return Contains(lockedClues_, clue);
}

bool PuzzleModel::IsWordComplete(int word) const {
    return Contains(completedWords_, word);
}

bool PuzzleModel::IsWon() const {
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].group == QuoteGroup() && !IsSolved(static_cast<int>(i))) {
            return false;
        }
    }
    return !cells_.empty();
}

void PuzzleModel::CompleteClues(Move& move) {
    for (int g : displayedClues_) {
        if (IsClueLocked(g)) {
            continue;
        }
        bool full = GroupSize(g) > 0;
        for (size_t i = 0; i < cells_.size() && full; ++i) {
            full = cells_[i].group != g || IsSolved(static_cast<int>(i));
        }
        if (full) {
            lockedClues_.push_back(g);
            move.completedClues.push_back(g);
        }
    }
}

void PuzzleModel::CompleteWords(Move& move) {
    for (size_t w = 0; w < words_.size(); ++w) {
        if (IsWordComplete(static_cast<int>(w))) {
            continue;
        }
        bool full = true;
        for (size_t i = 0; i < cells_.size() && full; ++i) {
            full = cells_[i].word != static_cast<int>(w) || IsSolved(static_cast<int>(i));
        }
        if (full) {
            completedWords_.push_back(static_cast<int>(w));
            move.completedWords.push_back(static_cast<int>(w));
        }
    }
}

PuzzleModel::Move PuzzleModel::Solve(int cell) {
    Move move;
    move.correct = true;
    move.number = cells_[static_cast<size_t>(cell)].number;
    const bool wasWon = IsWon();
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (static_cast<int>(i) != cell && cells_[i].number == move.number &&
            IsTypeable(static_cast<int>(i))) {
            move.filled.push_back(static_cast<int>(i));
        }
    }
    AddOnce(solvedNumbers_, move.number);
    CompleteWords(move);
    CompleteClues(move);
    move.won = !wasWon && IsWon();
    return move;
}

PuzzleModel::Move PuzzleModel::Judge(int cell, char16_t typed) {
    if (!IsTypeable(cell)) {
        return {};
    }
    ++judged_;
    const Cell& c = cells_[static_cast<size_t>(cell)];
    if (LetterRules::NormalizePersianChar(typed) == LetterRules::NormalizePersianChar(c.letter)) {
        return Solve(cell);
    }
    ++errors_;
    hearts_ = std::max(0, hearts_ - 1);
    Move wrong;
    wrong.number = c.number;
    return wrong;
}

PuzzleModel::Move PuzzleModel::Reveal(int cell) {
    if (!IsTypeable(cell)) {
        return {};
    }
    ++randomHints_;
    return Solve(cell);
}

PuzzleModel::Move PuzzleModel::ShowClue(int clue) {
    Move move;
    if (clue < 0 || clue >= ClueCount() || IsClueShown(clue)) {
        return move;
    }
    displayedClues_.push_back(clue);
    usedTrivia_.push_back(clue);
    ++triviaActivations_;
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i].group == clue && !cells_[i].prefilled && IsNumberSolved(cells_[i].number)) {
            move.filled.push_back(static_cast<int>(i));
        }
    }
    CompleteClues(move);
    return move;
}

std::vector<int> PuzzleModel::RandomHintCandidates() const {
    std::vector<int> candidates;
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < cells_.size(); ++i) {
            const bool quote = cells_[i].group == QuoteGroup();
            if (quote == (pass == 0) && IsTypeable(static_cast<int>(i))) {
                candidates.push_back(static_cast<int>(i));
            }
        }
    }
    return candidates;
}

int PuzzleModel::NextCell(int group, int index) const {
    auto fromGroup = [this](int g, int from) {
        for (int i = std::max(0, from); i < GroupSize(g); ++i) {
            const int cell = CellAt(g, i);
            if (IsTypeable(cell)) {
                return cell;
            }
        }
        return -1;
    };
    if (const int cell = fromGroup(group, index); cell >= 0) {
        return cell;
    }
    std::vector<int> following;
    for (int g = group == QuoteGroup() ? 0 : group + 1; g < QuoteGroup(); ++g) {
        following.push_back(g);
    }
    following.push_back(QuoteGroup());
    for (int g = 0; g < QuoteGroup(); ++g) {
        following.push_back(g);
    }
    for (int g : following) {
        if (const int cell = fromGroup(g, 0); cell >= 0) {
            return cell;
        }
    }
    return -1;
}

BoardState PuzzleModel::State(double elapsedSeconds) const {
    BoardState state;
    state.level = level_;
    state.quote = quote_;
    state.clues = clues_;
    state.numbering = numbering_;
    state.solvedNumbers = solvedNumbers_;
    state.displayedClues = displayedClues_;
    state.lockedClues = lockedClues_;
    state.usedTrivia = usedTrivia_;
    state.triviaActivations = triviaActivations_;
    state.randomHints = randomHints_;
    state.errors = errors_;
    state.hearts = hearts_;
    state.elapsedSeconds = elapsedSeconds;
    return state;
}

std::optional<PuzzleModel> PuzzleModel::FromState(const BoardState& state, const std::u16string& quote,
                                                  const std::vector<std::u16string>& clues,
                                                  std::string& why) {
    if (state.quote != quote) {
        why = "the level's quote has changed";
        return std::nullopt;
    }
    if (state.clues != clues) {
        why = "the level's clues have changed";
        return std::nullopt;
    }
    std::u16string sorted = state.numbering;
    std::sort(sorted.begin(), sorted.end());
    if (sorted != BoardLetters(quote, clues)) {
        why = "the numbering does not cover the board's letters";
        return std::nullopt;
    }
    PuzzleModel model(state.level, quote, clues, state.numbering);
    const int letters = static_cast<int>(state.numbering.size());
    auto inRange = [](const std::vector<int>& list, int end) {
        std::set<int> seen;
        return std::all_of(list.begin(), list.end(),
                           [&](int v) { return v >= 0 && v < end && seen.insert(v).second; });
    };
    std::vector<int> numbersFromZero;
    for (int n : state.solvedNumbers) {
        numbersFromZero.push_back(n - 1);
    }
    if (!inRange(numbersFromZero, letters) || !inRange(state.displayedClues, model.ClueCount()) ||
        !inRange(state.lockedClues, model.ClueCount()) || !inRange(state.usedTrivia, model.ClueCount()) ||
        state.hearts < 1 || state.hearts > HEARTS) {
        why = "the saved board does not hold together";
        return std::nullopt;
    }
    model.solvedNumbers_ = state.solvedNumbers;
    model.displayedClues_ = state.displayedClues;
    model.usedTrivia_ = state.usedTrivia;
    model.triviaActivations_ = state.triviaActivations;
    model.randomHints_ = state.randomHints;
    model.errors_ = state.errors;
    model.hearts_ = state.hearts;
    model.judged_ = 1;
    // Completed clues and words follow from the solved numbers; the saved order of the clues is
    // kept where it agrees.
    Move ignored;
    model.CompleteClues(ignored);
    std::vector<int> ordered;
    for (int g : state.lockedClues) {
        if (model.IsClueLocked(g)) {
            ordered.push_back(g);
        }
    }
    for (int g : model.lockedClues_) {
        AddOnce(ordered, g);
    }
    model.lockedClues_ = ordered;
    model.CompleteWords(ignored);
    if (model.IsWon()) {
        why = "the saved board is already won";
        return std::nullopt;
    }
    return model;
}

}  // namespace crostic
