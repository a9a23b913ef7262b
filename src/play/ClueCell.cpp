#include "play/ClueCell.h"

#include <algorithm>

namespace crostic {

std::vector<ClueCell> ClueCell::OfRow(const std::vector<ClueCell>& cells, int clueIndex) {
    std::vector<ClueCell> row;
    for (const ClueCell& cell : cells) {
        if (cell.clueIndex == clueIndex) {
            row.push_back(cell);
        }
    }
    std::stable_sort(row.begin(), row.end(),
                     [](const ClueCell& a, const ClueCell& b) { return a.letterIndex < b.letterIndex; });
    return row;
}

}  // namespace crostic
