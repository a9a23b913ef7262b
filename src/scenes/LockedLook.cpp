#include "scenes/LockedLook.h"

#include "platform/AlphaGroup.h"
#include "platform/ScreenObject.h"
#include "platform/Selectable.h"

namespace crostic {

void LockedLook::LateUpdate() {
    const Selectable* watched = control.Get();
    AlphaGroup* group = Object().GetComponent<AlphaGroup>();
    if (watched != nullptr && group != nullptr) {
        group->alpha = watched->Interactable() ? 1.0f : LOCKED_ALPHA;
    }
}

void LockedLook::RemapReferences(const RefRemap& map) {
    RemapRef(control, map);
}

}  // namespace crostic
