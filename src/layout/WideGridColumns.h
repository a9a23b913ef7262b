#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// A grid of its object that takes more columns while the canvas is landscape.
class WideGridColumns : public ComponentOf<WideGridColumns, Behaviour> {
  public:
    int tall = 5;
    int wide = 9;

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }

  private:
    void Follow();
};

}  // namespace crostic
