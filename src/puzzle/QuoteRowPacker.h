#pragma once

#include <string>
#include <vector>

#include "puzzle/QuoteWords.h"

namespace crostic {

// One run of cells on a quote row: a whole word, or one part of a long word broken across rows.
struct QuotePiece {
    int group = 0;        // the word's index among the quote's word groups
    int firstLetter = 0;  // the piece's first letter, counted inside its word
    int letterCount = 0;
    bool continues = false;  // the word goes on at the start of the next row
    // The letters either side of the break after this piece are joined in writing, so the break
    // needs a joining mark to read as one word.
    bool joinedBreak = false;
    // The same for the break before it, which its word's previous piece ends at.
    bool joinedBefore = false;

    bool Continued() const { return firstLetter > 0; }
    bool operator==(const QuotePiece&) const = default;
};

struct QuoteRow {
    std::vector<QuotePiece> pieces;  // right to left
    float width = 0.0f;
    bool operator==(const QuoteRow&) const = default;
};

// Packs the quote's words into rows of a given width, greedily, right to left. A word wider than
// a whole row would hold the text size back (the quote would have to shrink until it fits), so
// such a word starts a fresh row and is broken across rows: between two letters, preferring a
// place where the written word already parts (after ا د ذ ر ز ژ و, at a zero-width non-joiner),
// never leaving a piece of one letter. Any other word keeps to one row.
class QuoteRowPacker {
  public:
    float availableWidth = 1000.0f;
    float cellSizeX = 80.0f;
    float cellSpacing = 10.0f;
    float wordGap = 20.0f;
    bool breakLongWords = true;

    // mainWord is the written quote the groups were split from (it tells where a zero-width
    // non-joiner parts two letters); without it only the letters themselves are looked at.
    std::vector<QuoteRow> Pack(const std::vector<WordGroup>& groups,
                               const std::u16string& mainWord = u"") const;

    // How many cells fit on one row.
    int RowCapacity() const;

    // For each typed letter of a written word, whether it is joined in writing to the next one.
    static std::vector<bool> JoinedAfter(const std::u16string& written);

    // The written text of a piece of a word (written as on the board, with the characters that
    // have no cell), with a tatweel on each side where the word's letters join across the break.
    static std::u16string PieceText(const std::u16string& written, const QuotePiece& piece);

  private:
    int ChooseBreak(const std::vector<bool>& joined, int start, int letters) const;
};

}  // namespace crostic
