#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// Draws a keyboard key at half opacity while it cannot be pressed (its letter is solved).
class KeyFace : public ComponentOf<KeyFace, Behaviour> {
  public:
    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
