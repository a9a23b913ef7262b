#include "platform/Input.h"

#include <algorithm>

#include "platform/SceneChanges.h"

namespace crostic {

bool Input::GetKeyDown(Key key) const {
    if (key == Key::Back && backOwner_ != nullptr) {
        return false;
    }
    return !held_ && HeldKeyDown(key);
}

void Input::TakeBack(const void* owner) {
    ReleaseBack(owner);
    backTakers_.push_back(owner);
}

void Input::ReleaseBack(const void* owner) {
    std::erase(backTakers_, owner);
}

bool Input::BackKeyDown(const void* owner) const {
    return owner != nullptr && owner == backOwner_ && !held_ && HeldKeyDown(Key::Back);
}

bool Input::HeldKeyDown(Key key) const {
    return std::find(keys_.begin(), keys_.end(), key) != keys_.end();
}

const std::u16string& Input::TypedText() const {
    static const std::u16string none;
    return held_ ? none : text_;
}

void Input::HoldKeys(bool held) {
    if (held) {
        held_ = true;
    }
    releaseHold_ = !held;
}

void Input::BeginFrame() {
    if (releaseHold_) {
        SceneChanges::Mark();
        held_ = false;
        releaseHold_ = false;
    }
    backOwner_ = backTakers_.empty() ? nullptr : backTakers_.back();
    pointers_.swap(pendingPointers_);
    pendingPointers_.clear();
    keys_.swap(pendingKeys_);
    pendingKeys_.clear();
    text_.swap(pendingText_);
    pendingText_.clear();
    // What the player did is read by handlers and behaviours that do not report their writes.
    if (!pointers_.empty() || !keys_.empty() || !text_.empty()) {
        SceneChanges::Mark();
    }
}

}  // namespace crostic
