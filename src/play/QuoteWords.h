#pragma once

#include <string>
#include <vector>

namespace crostic {

// One word of the quote that has at least one typed letter.
struct WordGroup {
    std::u16string letters;           // its typed characters as written, in reading order
    int firstLetterIndex = 0;         // letter index of its first cell over the whole quote
    bool startsHemistich = false;     // the first word after a "/"
    int LetterCount() const { return static_cast<int>(letters.size()); }
};

// The quote's split into word groups and rows, shared by the puzzle board and the content tool.
// "/" separates hemistichs like a space; it never forces a row break.
class QuoteWords {
public:
    static std::vector<WordGroup> Split(const std::u16string& mainWord);

    // Greedy row breaking: each row lists its group indices; widths receives each row's width.
    // A group wider than availableWidth stands alone on its row.
    static std::vector<std::vector<int>> BreakRows(const std::vector<WordGroup>& groups, float availableWidth,
                                                   float cellSizeX, float cellSpacing, float wordOffsetX,
                                                   std::vector<float>* widths = nullptr);

    // Width of a run of n cells.
    static float CellRunWidth(int cells, float cellSizeX, float cellSpacing);

    // The whole written word behind a group (with its untyped characters), trimmed; "" when out
    // of range.
    static std::u16string FullWordForGroup(const std::u16string& mainWord, const std::vector<WordGroup>& groups,
                                           int groupIndex);
};

}  // namespace crostic
