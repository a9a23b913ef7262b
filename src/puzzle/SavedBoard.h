#pragma once

#include <optional>
#include <string>

#include "puzzle/BoardState.h"

namespace crostic {

class PreferenceStore;

// Where a board in progress is kept in the preference store: one key per board, named by a
// pattern whose "{0}" is the level ("Board_Puzzle_{0}" for the levels of the map; another kind
// of puzzle picks its own pattern). A board that cannot be read back is removed with a log line.
class SavedBoard {
  public:
    static constexpr const char* LEVEL_KEY = "Board_Puzzle_{0}";

    explicit SavedBoard(std::string keyPattern = LEVEL_KEY) : pattern(std::move(keyPattern)) {}

    std::string Key(int level) const;
    // Sets the board's key; the caller flushes (alone, or with what belongs with it).
    void Save(PreferenceStore& store, const BoardState& state) const;
    std::optional<BoardState> Load(PreferenceStore& store, int level) const;
    void Clear(PreferenceStore& store, int level) const;

  private:
    std::string pattern;
};

}  // namespace crostic
