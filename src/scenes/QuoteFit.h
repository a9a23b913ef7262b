#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// Keeps the quote's rows inside the quote panel, in its middle: a long quote (six rows) is shrunk
// evenly until it fits, a short one grows up to MAX_SCALE as far as the panel's height and width
// allow. The rows keep their own layout; only the quote area's scale and place change.
// A larger text size of the reading settings wins over the shrinking: the area is narrowed by
// the size's factor, so the board breaks its rows shorter, and it is never drawn smaller than
// that factor (nor wider than the panel). Rows that then overflow the panel's height make the
// area taller than the panel, and the panel's scroll view (when it has one) scrolls it.
class QuoteFit : public ComponentOf<QuoteFit, Behaviour> {
  public:
    static constexpr float MAX_SCALE = 1.5f;

    Ref<ScreenObject> area;
    float rowHeight = 80.0f;
    float rowGap = 20.0f;
    float margin = 20.0f;
    // The area's width at the normal text size.
    float areaWidth = 1000.0f;

    void LateUpdate() override;
    void RemapReferences(const RefRemap& map) override { RemapRef(area, map); }

  private:
    bool scrolling_ = false;
};

}  // namespace crostic
