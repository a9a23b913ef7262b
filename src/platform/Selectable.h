#pragma once

#include "platform/Component.h"
#include "platform/PointerHandler.h"
#include "platform/SceneChanges.h"

namespace crostic {

// A control that can be the screen's current selection (buttons, toggles, entry fields) and can
// be made non-interactable, which also refuses pointer input.
class Selectable : public Component, public PointerHandler {
  public:
    // Whether a press makes it the screen's selection. Controls that act on what is selected
    // (the keys of an on-screen keyboard) leave the selection where it is.
    bool selectOnPress = true;

    bool Interactable() const { return interactable_; }
    virtual void SetInteractable(bool interactable) { SceneChanges::Set(interactable_, interactable); }
    bool Pressed() const { return pressed_; }

    virtual void OnSelect() {}
    virtual void OnDeselect() {}

    void OnPointerDown(Vec2) override { pressed_ = true; }
    void OnPointerUp(Vec2, bool) override { pressed_ = false; }

  protected:
    bool interactable_ = true;
    bool pressed_ = false;
};

}  // namespace crostic
