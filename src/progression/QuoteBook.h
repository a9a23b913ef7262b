#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CrosticData.h"
#include "content/PuzzleRow.h"
#include "platform/LocalDateTime.h"
#include "progression/QuoteBookEntry.h"

namespace crostic {

class PreferenceStore;

// The player's quote book: every quote they solved, kept in the preference store under
// "QuoteBook" as a JSON array in the order of solving, one entry a level (solving a level again
// replaces its entry with the new solve). Levels marked done before the book existed are shown
// too, from the shipped table and their "Completed_Puzzle_{n}" record, with no date.
class QuoteBook {
  public:
    static constexpr const char* KEY = "QuoteBook";

    // Keeps the solve of this puzzle, dated when. It does not flush: the win flushes it with the
    // rest of its record.
    static void RecordSolve(PreferenceStore& prefs, const CrosticData& puzzle, const LocalDateTime& when);

    // The book, newest first: the kept solves from the latest back, then the levels done before the
    // book from the highest down. A kept text that cannot be read is logged and left out, so the
    // done levels still show from the table.
    static std::vector<QuoteBookEntry> Load(const PreferenceStore& prefs,
                                            const std::vector<PuzzleRow>& table);

    // The entry of one level, if the book has it.
    static std::optional<QuoteBookEntry> Find(const std::vector<QuoteBookEntry>& book, int level);

  private:
    static std::vector<QuoteBookEntry> ReadKept(const PreferenceStore& prefs);
};

}  // namespace crostic
