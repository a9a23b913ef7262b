#pragma once

#include <string>

#include "platform/Behaviour.h"

namespace crostic {

// Lays a clue row out for the reading settings' text size: at the larger sizes the question
// grows by the size's factor and wraps onto as many lines as it needs, the answer's cells grow by
// the same factor under it, and the row's height follows, so the list reflows. An answer too long
// for the row at that size wraps its cells onto further lines, between its words where it can and
// otherwise where its letters part (the quote's own row packing); only one that cannot wrap is
// narrowed to the row. At the normal size the row keeps its own layout.
class ClueRowReflow : public ComponentOf<ClueRowReflow, Behaviour> {
  public:
    float questionSize = 40.0f;
    float questionHeight = 56.0f;
    float cellsTop = 64.0f;
    float rowHeight = 160.0f;
    // The board's spacing of the answer's cells, and the gap between wrapped lines of them.
    float cellSpacing = 10.0f;
    float lineGap = 12.0f;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }

  private:
    // The answer on the board whose row this is ("" where no game board holds it).
    std::u16string Answer() const;
    // Places the answer's cells on lines that fit room (in the cells' own units); returns how
    // many lines they take, 0 when they cannot wrap.
    int WrapCells(ScreenObject& cells, float room);

    // The cells stand where this row placed them, not where the board did.
    bool placed_ = false;
    // The cell area's width as the board set it, and as this row last set it.
    float boardWidth_ = 0.0f;
    float placedWidth_ = 0.0f;
};

}  // namespace crostic
