#pragma once

#include <vector>

#include "play/CellField.h"

namespace crostic {

// One cell of a clue row on a board (the game's and the tutorial's): its entry field, its row,
// its place in the answer (fixed characters count) and the letter it holds.
struct ClueCell {
    CellField inputField;
    int clueIndex = 0;
    int letterIndex = 0;
    char16_t correctLetter = 0;

    // The cells of one row, in answer order.
    static std::vector<ClueCell> OfRow(const std::vector<ClueCell>& cells, int clueIndex);
};

}  // namespace crostic
