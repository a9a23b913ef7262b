#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class Button;
class ScreenObject;

// Tells the player whether today's reward waits: the badge on the menu's gift button shows while
// the reward button is pressable, the "come back tomorrow" note while it is not.
class RewardBadge : public ComponentOf<RewardBadge, Behaviour> {
  public:
    Ref<Button> rewardButton;
    Ref<ScreenObject> badge;
    Ref<ScreenObject> claimedNote;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
};

}  // namespace crostic
