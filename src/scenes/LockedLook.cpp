#include "scenes/LockedLook.h"

#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/SceneChanges.h"
#include "platform/ScreenObject.h"
#include "platform/Selectable.h"

namespace crostic {

void LockedLook::LateUpdate() {
    const Selectable* watched = control.Get();
    if (watched == nullptr) {
        watched = Object().GetComponent<Button>();
    }
    if (watched == nullptr) {
        return;
    }
    const int locked = watched->Interactable() ? 0 : 1;
    if (locked == shown_) {
        return;
    }
    shown_ = locked;
    if (AlphaGroup* group = Object().GetComponent<AlphaGroup>()) {
        SceneChanges::Set(group->alpha, locked == 1 ? LOCKED_ALPHA : 1.0f);
    }
    if (ScreenObject* i = icon.Get()) {
        i->SetActive(locked == 0);
    }
    if (ScreenObject* p = padlock.Get()) {
        p->SetActive(locked == 1);
    }
}

void LockedLook::RemapReferences(const RefRemap& map) {
    RemapRef(control, map);
    RemapRef(icon, map);
    RemapRef(padlock, map);
}

}  // namespace crostic
