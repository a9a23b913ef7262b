#include "platform/Toggle.h"

#include "platform/ScreenObject.h"

namespace crostic {

void Toggle::SetIsOn(bool on) {
    if (isOn_ == on) {
        return;
    }
    isOn_ = on;
    Show();
    onValueChanged.InvokeFrom(*this, on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::Show() {
    if (ScreenObject* g = graphic.Get()) {
        g->SetActive(isOn_);
    }
}

std::unique_ptr<Component> Toggle::Clone() const {
    auto copy = std::make_unique<Toggle>();
    copy->interactable_ = interactable_;
    copy->graphic = graphic;
    copy->isOn_ = isOn_;
    return copy;
}

void Toggle::OnPointerClick(Vec2) {
    if (interactable_) {
        SetIsOn(!isOn_);
    }
}

}  // namespace crostic
