#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "progression/QuoteBookEntry.h"

namespace crostic {

// What the quote book shows of itself: the entries whose text, poet or topic hold the typed
// search and whose poet and kind are the chosen ones (empty chooses all). Letters are compared
// folded by the game's letter rules (آ finds ا, ي finds ی), without vowel marks, tatweel or
// zero-width non-joiners, and with every run of spaces as one space; kinds are compared without
// spaces and zero-width non-joiners, as the content's kinds are everywhere.
class QuoteSearch {
  public:
    std::u16string query;
    std::u16string poet;
    std::u16string kind;

    bool Matches(const QuoteBookEntry& entry) const;
    std::vector<QuoteBookEntry> Apply(const std::vector<QuoteBookEntry>& book) const;

    static std::u16string Fold(std::u16string_view text);
    // The poets, and the kinds, of a book, each once, the most frequent first (ties in the order
    // they first appear).
    static std::vector<std::u16string> Poets(const std::vector<QuoteBookEntry>& book);
    static std::vector<std::u16string> Kinds(const std::vector<QuoteBookEntry>& book);
};

}  // namespace crostic
