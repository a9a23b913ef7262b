#include "platform/Button.h"

#include "platform/ScreenObject.h"

namespace crostic {

std::unique_ptr<Component> Button::Clone() const {
    auto copy = std::make_unique<Button>();
    copy->interactable_ = interactable_;
    copy->selectOnPress = selectOnPress;
    copy->pressedTint = pressedTint;
    copy->pressedScale = pressedScale;
    return copy;
}

void Button::OnPointerClick(Vec2) {
    Click();
}

void Button::Click() {
    if (interactable_ && Object().ActiveInHierarchy()) {
        onClick.InvokeFrom(*this);
    }
}

}  // namespace crostic
