#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class ScreenObject;

// Makes a button that cannot be pressed look so: the whole button fades to LOCKED_ALPHA and its
// icon gives way to a padlock. The button's object needs an AlphaGroup.
class LockedLook : public ComponentOf<LockedLook, Behaviour> {
  public:
    static constexpr float LOCKED_ALPHA = 0.45f;

    Ref<ScreenObject> icon;
    Ref<ScreenObject> padlock;

    void LateUpdate() override;

  private:
    int shown_ = -1;  // the look last applied: 1 locked, 0 open, -1 none yet
};

}  // namespace crostic
