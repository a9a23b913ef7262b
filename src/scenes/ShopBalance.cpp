#include "scenes/ShopBalance.h"

#include <string>

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"
#include "progression/CoinManager.h"

namespace crostic {

void ShopBalance::LateUpdate() {
    const CoinManager* wallet = CoinManager::instance.Get();
    TextLabel* label = amountText.Get();
    if (wallet == nullptr || label == nullptr || wallet->CoinAmount == shown_) {
        return;
    }
    const bool first = shown_ < 0;
    shown_ = wallet->CoinAmount;
    label->SetText(std::to_string(shown_));
    if (first) {
        return;
    }
    ScreenObject& object = Object();
    TweenManager& tweens = Runtime::Instance().Tweens();
    tweens.Kill(&object);
    Ref<ScreenObject> self(&object);
    tweens.Scale(object, POP_SCALE, POP_SECONDS).SetEase(Ease::OutBack).OnComplete([self] {
        if (ScreenObject* o = self.Get()) {
            Runtime::Instance().Tweens().Scale(*o, 1.0f, POP_SECONDS);
        }
    });
}

void ShopBalance::RemapReferences(const RefRemap& map) {
    RemapRef(amountText, map);
}

}  // namespace crostic
