#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class TextLabel;

// Shows "مرحله N" for the level on the puzzle screen.
class LevelTitle : public ComponentOf<LevelTitle, Behaviour> {
  public:
    Ref<TextLabel> label;
    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override { RemapRef(label, map); }

  private:
    int shown_ = -1;
};

}  // namespace crostic
