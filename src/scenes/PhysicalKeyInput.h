#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// Lets a desktop player type on a physical keyboard: each typed letter presses the on-screen key
// of that letter, through the same path as a tap, and only when a tap on that key could. Latin
// keys count by their place on the standard Persian layout.
class PhysicalKeyInput : public ComponentOf<PhysicalKeyInput, Behaviour> {
  public:
    void Update() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
