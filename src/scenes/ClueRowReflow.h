#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// Lays a clue row out for the reading settings' text size: at the larger sizes the question
// grows by the size's factor and wraps onto as many lines as it needs, the answer's cells grow by
// the same factor under it (narrowed only where a long answer would pass the row's edge), and the
// row's height follows, so the list reflows. At the normal size the row keeps its own layout.
class ClueRowReflow : public ComponentOf<ClueRowReflow, Behaviour> {
  public:
    float questionSize = 40.0f;
    float questionHeight = 56.0f;
    float cellsTop = 64.0f;
    float rowHeight = 160.0f;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
