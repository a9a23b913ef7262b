#include "platform/ScreenObject.h"

#include <algorithm>

#include "platform/AlphaGroup.h"
#include "platform/Behaviour.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
#include "platform/LayoutGroup.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/TextLabel.h"

namespace crostic {

ScreenObject::ScreenObject(std::string name) : name_(std::move(name)) {}

ScreenObject::~ScreenObject() {
    // Children first, then components, so a component never outlives what it looks at.
    children_.clear();
    components_.clear();
}

ScreenObject* ScreenObject::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        return nullptr;
    }
    return children_[static_cast<size_t>(index)].get();
}

ScreenObject& ScreenObject::CreateChild(std::string name) {
    auto child = std::make_unique<ScreenObject>(std::move(name));
    ScreenObject& ref = *child;
    child->parent_ = this;
    child->activeInHierarchy_ = activeInHierarchy_;
    child->culledInHierarchy_ = culledInHierarchy_;
    SceneChanges::Mark();
    children_.push_back(std::move(child));
    if (Runtime* runtime = Runtime::Current()) {
        runtime->NotifyChildrenChanged(*this);
    }
    return ref;
}

std::unique_ptr<ScreenObject> ScreenObject::Detach() {
    if (parent_ == nullptr) {
        return nullptr;
    }
    auto& siblings = parent_->children_;
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        if (it->get() == this) {
            std::unique_ptr<ScreenObject> self = std::move(*it);
            SceneChanges::Mark();
            siblings.erase(it);
            parent_ = nullptr;
            return self;
        }
    }
    return nullptr;
}

void ScreenObject::Adopt(std::unique_ptr<ScreenObject> child, int index) {
    SceneChanges::Mark();
    child->parent_ = this;
    index = std::clamp(index, 0, ChildCount());
    children_.insert(children_.begin() + index, std::move(child));
}

void ScreenObject::SetParent(ScreenObject* newParent, bool keepWorldPosition) {
    if (newParent == nullptr || newParent == parent_ || newParent == this ||
        newParent->IsDescendantOf(this)) {
        if (newParent == parent_ && newParent != nullptr) {
            SetAsLastSibling();
        }
        return;
    }
    const Vec2 world = WorldPosition();
    ScreenObject* oldParent = parent_;
    std::unique_ptr<ScreenObject> self = Detach();
    if (!self) {
        return;
    }
    newParent->Adopt(std::move(self), newParent->ChildCount());
    if (keepWorldPosition) {
        SetWorldPosition(world);
    }
    std::vector<ScreenObject*> changed;
    RefreshActiveInHierarchy(newParent->activeInHierarchy_, changed);
    RefreshCulledInHierarchy(newParent->culledInHierarchy_);
    if (Runtime* runtime = Runtime::Current()) {
        runtime->NotifyActivation(changed);
        runtime->NotifyChildrenChanged(*oldParent);
        runtime->NotifyChildrenChanged(*newParent);
    }
}

int ScreenObject::SiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    for (int i = 0; i < parent_->ChildCount(); ++i) {
        if (parent_->children_[static_cast<size_t>(i)].get() == this) {
            return i;
        }
    }
    return 0;
}

void ScreenObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    ScreenObject* parent = parent_;
    std::unique_ptr<ScreenObject> self = Detach();
    parent->Adopt(std::move(self), index);
    if (Runtime* runtime = Runtime::Current()) {
        runtime->NotifyChildrenChanged(*parent);
    }
}

void ScreenObject::SetAsLastSibling() {
    if (parent_ != nullptr) {
        SetSiblingIndex(parent_->ChildCount());
    }
}

void ScreenObject::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

ScreenObject* ScreenObject::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
    }
    return nullptr;
}

ScreenObject* ScreenObject::Find(std::string_view path) const {
    const ScreenObject* current = this;
    while (!path.empty() && current != nullptr) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        current = part.empty() ? current : current->FindChild(part);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<ScreenObject*>(current);
}

ScreenObject* ScreenObject::FindDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (ScreenObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

bool ScreenObject::IsDescendantOf(const ScreenObject* ancestor) const {
    for (const ScreenObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

std::string ScreenObject::Path() const {
    if (parent_ == nullptr) {
        return name_;
    }
    return parent_->Path() + "/" + name_;
}

void ScreenObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    SceneChanges::Mark();
    std::vector<ScreenObject*> changed;
    RefreshActiveInHierarchy(parent_ == nullptr ? true : parent_->activeInHierarchy_, changed);
    if (Runtime* runtime = Runtime::Current()) {
        runtime->NotifyActivation(changed);
    }
}

void ScreenObject::RefreshActiveInHierarchy(bool parentActive, std::vector<ScreenObject*>& changed) {
    const bool now = parentActive && activeSelf_;
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        changed.push_back(this);
    }
    for (auto& child : children_) {
        child->RefreshActiveInHierarchy(now, changed);
    }
}

unsigned ScreenObject::KindsOf(const Component& c) {
    unsigned kinds = 0;
    auto mark = [&kinds](bool is, unsigned kind) { kinds |= is ? kind : 0u; };
    mark(dynamic_cast<const Behaviour*>(&c) != nullptr, ComponentKind::BEHAVIOUR);
    mark(dynamic_cast<const LayoutGroup*>(&c) != nullptr, ComponentKind::LAYOUT_GROUP);
    mark(dynamic_cast<const LayoutIgnore*>(&c) != nullptr, ComponentKind::LAYOUT_IGNORE);
    mark(dynamic_cast<const ScrollView*>(&c) != nullptr, ComponentKind::SCROLL_VIEW);
    mark(dynamic_cast<const Image*>(&c) != nullptr, ComponentKind::IMAGE);
    mark(dynamic_cast<const TextLabel*>(&c) != nullptr, ComponentKind::TEXT_LABEL);
    mark(dynamic_cast<const Button*>(&c) != nullptr, ComponentKind::BUTTON);
    mark(dynamic_cast<const AlphaGroup*>(&c) != nullptr, ComponentKind::ALPHA_GROUP);
    mark(dynamic_cast<const ClipRect*>(&c) != nullptr, ComponentKind::CLIP_RECT);
    return kinds;
}

void ScreenObject::SetCulled(bool culled) {
    if (culled_ == culled) {
        return;
    }
    culled_ = culled;
    SceneChanges::Mark();
    RefreshCulledInHierarchy(parent_ != nullptr && parent_->culledInHierarchy_);
}

void ScreenObject::RefreshCulledInHierarchy(bool parentCulled) {
    const bool now = parentCulled || culled_;
    if (now == culledInHierarchy_) {
        return;
    }
    culledInHierarchy_ = now;
    for (auto& child : children_) {
        child->RefreshCulledInHierarchy(now);
    }
    if (!now && parent_ != nullptr && !parent_->culledInHierarchy_) {
        if (Runtime* runtime = Runtime::Current()) {
            runtime->NotifyUnculled();
        }
    }
}

void ScreenObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    component->kinds_ = KindsOf(*component);
    kinds_ |= component->kinds_;
    Component& ref = *component;
    components_.push_back(std::move(component));
    SceneChanges::Mark();
    if (Runtime* runtime = Runtime::Current()) {
        runtime->NotifyComponentAdded(ref);
    }
}

Rect ScreenObject::ParentLocalRect() const {
    if (parent_ == nullptr) {
        const Runtime* runtime = Runtime::Current();
        const Vec2 canvas = runtime != nullptr ? runtime->CanvasSize() : PORTRAIT_CANVAS;
        return {0.0f, 0.0f, canvas.x, canvas.y};
    }
    return parent_->LocalRect();
}

Vec2 ScreenObject::Size() const {
    const Rect p = ParentLocalRect();
    const Vec2 span = transform_.anchorMax - transform_.anchorMin;
    return {span.x * p.width + transform_.sizeDelta.x, span.y * p.height + transform_.sizeDelta.y};
}

void ScreenObject::SetSize(Vec2 size) {
    const Rect p = ParentLocalRect();
    const Vec2 span = transform_.anchorMax - transform_.anchorMin;
    SceneChanges::Set(transform_.sizeDelta, Vec2{size.x - span.x * p.width, size.y - span.y * p.height});
}

Rect ScreenObject::LocalRect() const {
    const Vec2 size = Size();
    return {-transform_.pivot.x * size.x, -transform_.pivot.y * size.y, size.x, size.y};
}

Vec2 ScreenObject::AnchorReference() const {
    const Rect p = ParentLocalRect();
    const Vec2 lo{p.x + transform_.anchorMin.x * p.width, p.y + transform_.anchorMin.y * p.height};
    const Vec2 hi{p.x + transform_.anchorMax.x * p.width, p.y + transform_.anchorMax.y * p.height};
    return {lo.x + (hi.x - lo.x) * transform_.pivot.x, lo.y + (hi.y - lo.y) * transform_.pivot.y};
}

Vec2 ScreenObject::LocalPosition() const {
    return AnchorReference() + transform_.anchoredPosition;
}

void ScreenObject::SetLocalPosition(Vec2 position) {
    SceneChanges::Set(transform_.anchoredPosition, position - AnchorReference());
}

Affine ScreenObject::WorldTransform() const {
    Affine local = Affine::Translate(LocalPosition());
    if (transform_.rotation != 0.0f) {
        local = local * Affine::Rotate(transform_.rotation);
    }
    local = local * Affine::Scale(transform_.localScale);
    return parent_ == nullptr ? local : parent_->WorldTransform() * local;
}

Vec2 ScreenObject::WorldPosition() const {
    const Affine world = WorldTransform();
    return {world.tx, world.ty};
}

void ScreenObject::SetWorldPosition(Vec2 position) {
    const Vec2 local = parent_ == nullptr ? position : parent_->WorldTransform().Inverse().Apply(position);
    SetLocalPosition(local);
}

Rect ScreenObject::WorldRect() const {
    const Affine world = WorldTransform();
    const Rect r = LocalRect();
    const Vec2 corners[4] = {world.Apply({r.x, r.y}), world.Apply({r.x + r.width, r.y}),
                             world.Apply({r.x, r.y + r.height}),
                             world.Apply({r.x + r.width, r.y + r.height})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x);
        x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace crostic
