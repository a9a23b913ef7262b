#pragma once

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace crostic {

class TextLabel;

// The balance on the shop's card, since the shop's page covers the coin counter: it follows the
// wallet and pops when a credit changes it, so a bought pack is seen arriving.
class ShopBalance : public ComponentOf<ShopBalance, Behaviour> {
  public:
    static constexpr float POP_SCALE = 1.3f;
    static constexpr float POP_SECONDS = 0.25f;

    Ref<TextLabel> amountText;

    void LateUpdate() override;
    bool ReportsItsWrites() const override { return true; }
    void RemapReferences(const RefRemap& map) override;

  private:
    int shown_ = -1;
};

}  // namespace crostic
