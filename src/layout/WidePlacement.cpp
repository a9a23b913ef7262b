#include "layout/WidePlacement.h"

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"

namespace crostic {

WidePlacement& WidePlacement::Add(ScreenObject& object, const RectTransform& wide) {
    WidePlacement& placement = object.AddComponent<WidePlacement>();
    placement.tall = object.Transform();
    placement.wide = wide;
    placement.ready_ = true;
    placement.Follow();
    return placement;
}

void WidePlacement::Follow() {
    const Runtime* runtime = Runtime::Current();
    const bool wideNow = runtime != nullptr && runtime->WideCanvas();
    if (!ready_ || wideNow == showingWide_) {
        return;
    }
    if (beforeTurn) {
        beforeTurn();
    }
    RectTransform& t = Object().Transform();
    (showingWide_ ? wide : tall) = t;
    t = wideNow ? wide : tall;
    showingWide_ = wideNow;
    if (afterTurn) {
        afterTurn();
    }
}

}  // namespace crostic
