#include "scenes/ScrollHint.h"

#include <utility>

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
    if (stripHeight > 0.0f) {
        MakeRoomForStrip(*view);
    }
    const float range = view->ScrollRange();
    const float below = range * view->VerticalNormalizedPosition();
    Show(topFade, range - below > MIN_TRAVEL);
    Show(bottomFade, below > MIN_TRAVEL);
}

void ScrollHint::MakeRoomForStrip(const ScrollView& view) {
    ScreenObject& viewport = view.Object();
    const ScreenObject* content = view.content.Get();
    if (content == nullptr) {
        return;
    }
    // Whether the list scrolls is judged against the whole card, strip or not, so that making
    // room never changes the answer.
    const float given = -std::as_const(viewport).Transform().sizeDelta.y;
    const float whole = viewport.LocalRect().height + given;
    const float wanted = content->LocalRect().height - whole > MIN_TRAVEL ? stripHeight : 0.0f;
    if (wanted != given) {
        RectTransform& t = viewport.Transform();
        t.sizeDelta.y = -wanted;
        t.anchoredPosition.y = wanted * (1.0f - t.pivot.y);
    }
}

void ScrollHint::RemapReferences(const RefRemap& map) {
    RemapRef(scroll, map);
    RemapRef(topFade, map);
    RemapRef(bottomFade, map);
}

}  // namespace crostic
