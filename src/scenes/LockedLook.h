#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;
class Selectable;

// Makes a control that cannot act look so: its object fades to LOCKED_ALPHA and, when it has
// them, its icon gives way to a padlock. It watches `control` (a pack's buy button watched from
// its whole row), or the object's own button when none is set. The object needs an AlphaGroup.
class LockedLook : public ComponentOf<LockedLook, Behaviour> {
  public:
    static constexpr float LOCKED_ALPHA = 0.45f;

    Ref<Selectable> control;
    Ref<ScreenObject> icon;
    Ref<ScreenObject> padlock;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;

  private:
    int shown_ = -1;  // the look last applied: 1 locked, 0 open, -1 none yet
};

}  // namespace crostic
