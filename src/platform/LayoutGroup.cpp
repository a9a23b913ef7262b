#include "platform/LayoutGroup.h"

#include "platform/Runtime.h"
#include "platform/ScreenObject.h"

namespace crostic {

// A copy arranges anew: what its original last saw is not its own.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other),
      enabled(other.enabled),
      padding(other.padding),
      spacing(other.spacing),
      childAlignment(other.childAlignment),
      fitWidth(other.fitWidth),
      fitHeight(other.fitHeight) {}

void LayoutGroup::LayoutNow() {
    if (enabled && IsAttached()) {
        Arrange();
        ++revision_;
        lastSettings_.clear();
        Remember(lastSettings_, &lastChildren_);
        arranged_ = true;
    }
}

bool LayoutGroup::ArrangeIfChanged() {
    if (!enabled || !IsAttached()) {
        return false;
    }
    if (arranged_ && !Changed()) {
        return false;
    }
    LayoutNow();
    return true;
}

bool LayoutGroup::Changed() const {
    settingsNow_.clear();
    Remember(settingsNow_, nullptr);
    if (settingsNow_ != lastSettings_) {
        return true;
    }
    const ScreenObject& self = Object();
    if (static_cast<size_t>(self.ChildCount()) != lastChildren_.size()) {
        return true;
    }
    for (int i = 0; i < self.ChildCount(); ++i) {
        if (!(StateOf(*self.Child(i)) == lastChildren_[static_cast<size_t>(i)])) {
            return true;
        }
    }
    return false;
}

LayoutGroup::ChildState LayoutGroup::StateOf(const ScreenObject& child) {
    const bool laidOut =
        child.ActiveSelf() && !child.HasKind(ComponentKind::LAYOUT_IGNORE) && !child.IsDestroyPending();
    const RectTransform& c = child.Transform();
    return ChildState{&child, laidOut, c.anchorMin, c.anchorMax, c.pivot, c.anchoredPosition, c.sizeDelta};
}

void LayoutGroup::Remember(std::vector<float>& settings, std::vector<ChildState>* children) const {
    const ScreenObject& self = Object();
    const Vec2 size = self.Size();
    const RectTransform& t = self.Transform();
    settings.insert(settings.end(), {padding.left, padding.right, padding.top, padding.bottom, spacing,
                                     static_cast<float>(childAlignment), fitWidth ? 1.0f : 0.0f,
                                     fitHeight ? 1.0f : 0.0f, size.x, size.y, t.pivot.x, t.pivot.y});
    Settings(settings);
    if (children == nullptr) {
        return;
    }
    children->clear();
    children->reserve(static_cast<size_t>(self.ChildCount()));
    for (int i = 0; i < self.ChildCount(); ++i) {
        children->push_back(StateOf(*self.Child(i)));
    }
}

std::vector<ScreenObject*> LayoutGroup::LaidOutChildren() const {
    std::vector<ScreenObject*> out;
    for (int i = 0; i < Object().ChildCount(); ++i) {
        ScreenObject* child = Object().Child(i);
        if (child->ActiveSelf() && !child->HasKind(ComponentKind::LAYOUT_IGNORE) &&
            !child->IsDestroyPending()) {
            out.push_back(child);
        }
    }
    return out;
}

float LayoutGroup::HorizontalFactor() const {
    switch (childAlignment) {
        case Alignment::UpperCenter:
        case Alignment::MiddleCenter:
        case Alignment::LowerCenter:
            return 0.5f;
        case Alignment::UpperRight:
        case Alignment::MiddleRight:
        case Alignment::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float LayoutGroup::VerticalFactor() const {
    switch (childAlignment) {
        case Alignment::MiddleLeft:
        case Alignment::MiddleCenter:
        case Alignment::MiddleRight:
            return 0.5f;
        case Alignment::LowerLeft:
        case Alignment::LowerCenter:
        case Alignment::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

}  // namespace crostic
