#include "monetization/BannerInset.h"

#include <cmath>

#include "monetization/AdLayer.h"
#include "platform/ScreenObject.h"

namespace crostic {

BannerInset& BannerInset::Lift(ScreenObject& object) {
    BannerInset& inset = object.AddComponent<BannerInset>();
    inset.mode = Mode::Lift;
    return inset;
}

BannerInset& BannerInset::Shrink(ScreenObject& object) {
    BannerInset& inset = object.AddComponent<BannerInset>();
    inset.mode = Mode::Shrink;
    return inset;
}

float BannerInset::CurrentInset() {
    const AdLayer* layer = AdLayer::live.Get();
    return layer != nullptr ? layer->BannerBottomInset() : 0.0f;
}

void BannerInset::Apply() {
    const float inset = CurrentInset();
    const float change = inset - applied_;
    if (std::fabs(change) < 1e-4f) {
        return;
    }
    applied_ = inset;
    RectTransform& t = Object().Transform();
    if (mode == Mode::Lift) {
        t.anchoredPosition.y += change;
    } else {
        t.sizeDelta.y -= change;
        t.anchoredPosition.y += (1.0f - t.pivot.y) * change;
    }
}

}  // namespace crostic
