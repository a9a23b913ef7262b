#include "scenes/LockedLook.h"

#include "platform/AlphaGroup.h"
#include "platform/Button.h"
#include "platform/ScreenObject.h"

namespace crostic {

void LockedLook::LateUpdate() {
    const Button* button = Object().GetComponent<Button>();
    if (button == nullptr) {
        return;
    }
    const int locked = button->Interactable() ? 0 : 1;
    if (locked == shown_) {
        return;
    }
    shown_ = locked;
    if (AlphaGroup* group = Object().GetComponent<AlphaGroup>()) {
        group->alpha = locked == 1 ? LOCKED_ALPHA : 1.0f;
    }
    if (ScreenObject* i = icon.Get()) {
        i->SetActive(locked == 0);
    }
    if (ScreenObject* p = padlock.Get()) {
        p->SetActive(locked == 1);
    }
}

}  // namespace crostic
