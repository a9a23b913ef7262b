#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class Selectable;

// Shows its object at half opacity while the control it watches is locked, so a pack that
// cannot be bought now looks it. The object needs an AlphaGroup.
class LockedLook : public ComponentOf<LockedLook, Behaviour> {
  public:
    static constexpr float LOCKED_ALPHA = 0.5f;

    Ref<Selectable> control;

    void LateUpdate() override;
    void RemapReferences(const RefRemap& map) override;
};

}  // namespace crostic
