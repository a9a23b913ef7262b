#pragma once

#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "puzzle/QuoteWords.h"

namespace crostic {

class ScreenObject;

// Keeps the quote's rows inside the quote panel, in its middle: a long quote (six rows) is shrunk
// evenly until it fits, a short one grows up to MAX_SCALE as far as the panel's height and width
// allow. The rows keep their own layout; only the quote area's scale and place change.
// A larger text size of the reading settings wins over the shrinking: the quote is drawn at the
// size's factor times the scale the normal size gives it (at least the factor itself), and the
// area is narrowed by as much so that the board breaks its rows shorter for it (the width is set
// from the level on screen, before its board is built); a word longer than such a row is broken
// across rows by the board, so none holds the size back. Rows that overflow the panel's height
// make the area taller than the panel, and the panel's scroll view (when it has one) scrolls it,
// the first row a margin below the panel's top as when the quote fits. A size chosen with a
// level on screen has the board break that level's rows again at once.
class QuoteFit : public ComponentOf<QuoteFit, Behaviour> {
  public:
    static constexpr float MAX_SCALE = 1.5f;

    Ref<ScreenObject> area;
    float rowHeight = 80.0f;
    float rowGap = 20.0f;
    float margin = 20.0f;
    // The area's width at the normal text size.
    float areaWidth = 1000.0f;
    // How the board lays its words out, to know the rows the normal size would have.
    float cellWidth = 80.0f;
    float cellSpacing = 10.0f;
    float wordGap = 20.0f;

    // The scale the normal text size gives a quote of these words in a panel of this inner height.
    float NormalScale(const std::vector<WordGroup>& groups, float available) const;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override { RemapRef(area, map); }

  private:
    float Scale(float needed, float widest, float available, float width) const;

    bool scrolling_ = false;
    // The reading settings' revision the quote's rows were last broken for.
    int laidRevision_ = 0;
};

}  // namespace crostic
