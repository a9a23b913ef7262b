#include "scenes/ScrollHint.h"

#include "platform/ScreenObject.h"
#include "platform/ScrollView.h"

namespace crostic {

namespace {

// Less than this many pixels of travel counts as none.
constexpr float MIN_TRAVEL = 2.0f;

void Show(Ref<ScreenObject>& fade, bool shown) {
    if (ScreenObject* f = fade.Get(); f != nullptr && f->ActiveSelf() != shown) {
        f->SetActive(shown);
    }
}

}  // namespace

void ScrollHint::LateUpdate() {
    const ScrollView* view = scroll.Get();
    if (view == nullptr) {
        return;
    }
    const float range = view->ScrollRange();
    const float below = range * view->VerticalNormalizedPosition();
    Show(topFade, range - below > MIN_TRAVEL);
    Show(bottomFade, below > MIN_TRAVEL);
}

void ScrollHint::RemapReferences(const RefRemap& map) {
    RemapRef(scroll, map);
    RemapRef(topFade, map);
    RemapRef(bottomFade, map);
}

}  // namespace crostic
