#pragma once

#include "platform/Behaviour.h"

namespace crostic {

// Keeps its label's box as wide as the text it shows (plus padding), so a row layout can set a
// caption and a number side by side whatever their lengths.
class FitToText : public ComponentOf<FitToText, Behaviour> {
  public:
    float padding = 0.0f;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
