#include "platform/TextField.h"

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"
#include "platform/TextLabel.h"

namespace crostic {

void TextField::SetText(const std::u16string& text) {
    std::u16string limited = text;
    if (characterLimit > 0 && static_cast<int>(limited.size()) > characterLimit) {
        limited.resize(static_cast<size_t>(characterLimit));
    }
    if (limited == text_) {
        return;
    }
    text_ = limited;
    Show();
    onValueChanged.InvokeFrom(*this, text_);
}

void TextField::SetTextWithoutNotify(const std::u16string& text) {
    text_ = text;
    if (characterLimit > 0 && static_cast<int>(text_.size()) > characterLimit) {
        text_.resize(static_cast<size_t>(characterLimit));
    }
    Show();
}

void TextField::TypeCharacter(char16_t c) {
    if (!interactable_) {
        return;
    }
    if (inputFilter) {
        c = inputFilter(text_, static_cast<int>(text_.size()), c);
    }
    if (c == 0 || (characterLimit > 0 && static_cast<int>(text_.size()) >= characterLimit)) {
        return;
    }
    SetText(text_ + c);
}

void TextField::Activate() {
    if (Runtime* runtime = Runtime::Current()) {
        if (runtime->Events().Selected() != &Object()) {
            runtime->Events().SetSelected(&Object());
        }
    }
    focused_ = true;
    Show();
}

void TextField::Deactivate() {
    focused_ = false;
    Show();
}

std::unique_ptr<Component> TextField::Clone() const {
    auto copy = std::make_unique<TextField>();
    copy->interactable_ = interactable_;
    copy->inputFilter = inputFilter;
    copy->characterLimit = characterLimit;
    copy->caretVisible = caretVisible;
    copy->hideDeviceKeyboard = hideDeviceKeyboard;
    copy->textLabel = textLabel;
    copy->caret = caret;
    copy->text_ = text_;
    return copy;
}

void TextField::OnSelect() {
    focused_ = true;
    Show();
    onSelect.InvokeFrom(*this);
}

void TextField::OnDeselect() {
    focused_ = false;
    Show();
    onDeselect.InvokeFrom(*this);
}

void TextField::OnPointerClick(Vec2) {}

void TextField::RemapReferences(const RefRemap& map) {
    RemapRef(textLabel, map);
    RemapRef(caret, map);
}

void TextField::Show() {
    if (TextLabel* label = textLabel.Get()) {
        label->SetText(text_);
    }
    if (ScreenObject* c = caret.Get()) {
        c->SetActive(focused_ && caretVisible);
    }
}

}  // namespace crostic
