#pragma once

#include "platform/LayoutGroup.h"

namespace crostic {

// Children in a row or a column at their own sizes, separated by spacing and aligned as a block
// by childAlignment. controlCross makes each child fill the cross axis; forceExpand shares the
// spare length of the main axis among the children. reverseArrangement places the last child
// first (right-to-left rows are built this way).
class LinearLayout : public LayoutGroup {
  public:
    explicit LinearLayout(bool horizontal) : horizontal_(horizontal) {}
    bool controlCross = false;
    bool forceExpand = false;
    bool reverseArrangement = false;

    bool Horizontal() const { return horizontal_; }

  protected:
    void Settings(std::vector<float>& out) const override;
    void Arrange() override;

  private:
    bool horizontal_;
};

class HorizontalLayout : public ComponentOf<HorizontalLayout, LinearLayout> {
  public:
    HorizontalLayout() : ComponentOf(true) {}
};

class VerticalLayout : public ComponentOf<VerticalLayout, LinearLayout> {
  public:
    VerticalLayout() : ComponentOf(false) {}
};

}  // namespace crostic
