#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// A grid of its object that takes more columns while the canvas is landscape; it writes the
// grid only when the canvas turns, so a map at rest skips its frames.
class WideGridColumns : public ComponentOf<WideGridColumns, Behaviour> {
  public:
    int tall = 5;
    int wide = 9;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    bool ReportsItsWrites() const override { return true; }

  private:
    void Follow();
};

}  // namespace crostic
