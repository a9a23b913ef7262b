#include "monetization/BannerInset.h"

#include <cmath>

#include "layout/WidePlacement.h"
#include "monetization/AdLayer.h"
#include "platform/Ref.h"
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

bool BannerInset::BesideBanner() const {
    const AdLayer* layer = AdLayer::live.Get();
    const ScreenObject* banner = layer != nullptr ? layer->BannerObject() : nullptr;
    if (banner == nullptr) {
        return false;
    }
    const Rect mine = Object().WorldRect();
    const Rect strip = banner->WorldRect();
    return mine.x >= strip.x + strip.width || mine.x + mine.width <= strip.x;
}

void BannerInset::Start() {
    // A turn of the canvas places the object anew: the inset steps aside for it and comes back.
    if (WidePlacement* placement = Object().GetComponent<WidePlacement>()) {
        Ref<BannerInset> self(this);
        placement->beforeTurn = [self] {
            if (BannerInset* inset = self.Get()) {
                inset->Withdraw();
            }
        };
        placement->afterTurn = [self] {
            if (BannerInset* inset = self.Get()) {
                inset->Apply();
            }
        };
    }
    Apply();
}

void BannerInset::Withdraw() {
    Move(-applied_);
    applied_ = 0.0f;
}

void BannerInset::Apply() {
    const float inset = BesideBanner() ? 0.0f : CurrentInset();
    const float change = inset - applied_;
    if (std::fabs(change) < 1e-4f) {
        return;
    }
    applied_ = inset;
    Move(change);
}

void BannerInset::Move(float change) {
    RectTransform& t = Object().Transform();
    if (mode == Mode::Lift) {
        t.anchoredPosition.y += change;
    } else {
        t.sizeDelta.y -= change;
        t.anchoredPosition.y += (1.0f - t.pivot.y) * change;
    }
}

}  // namespace crostic
