#include "platform/EventSystem.h"

#include "platform/AlphaGroup.h"
#include "platform/ClipRect.h"
#include "platform/Graphic.h"
#include "platform/PointerHandler.h"
#include "platform/Selectable.h"

namespace crostic {

namespace {

bool Inside(const ScreenObject& object, Vec2 canvasPoint) {
    const Vec2 local = object.WorldTransform().Inverse().Apply(canvasPoint);
    return object.LocalRect().Contains(local);
}

ScreenObject* HitObject(ScreenObject& object, Vec2 p) {
    if (!object.ActiveInHierarchy() || object.IsDestroyPending()) {
        return nullptr;
    }
    if (const auto* group = object.GetComponent<AlphaGroup>(); group != nullptr && !group->blocksRaycasts) {
        return nullptr;
    }
    const bool clips = object.GetComponent<ClipRect>() != nullptr;
    if (!clips || Inside(object, p)) {
        for (int i = object.ChildCount() - 1; i >= 0; --i) {
            if (ScreenObject* hit = HitObject(*object.Child(i), p)) {
                return hit;
            }
        }
    }
    for (const auto& c : object.Components()) {
        if (const auto* g = dynamic_cast<const Graphic*>(c.get()); g != nullptr && g->raycastTarget) {
            if (Inside(object, p)) {
                return &object;
            }
            break;
        }
    }
    return nullptr;
}

PointerHandler* HandlerOf(ScreenObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    for (const auto& c : object->Components()) {
        if (auto* h = dynamic_cast<PointerHandler*>(c.get())) {
            return h;
        }
    }
    return nullptr;
}

// The nearest object at or above the hit that takes pointer input.
ScreenObject* HandlerObject(ScreenObject* hit, bool wantDrag) {
    for (ScreenObject* o = hit; o != nullptr; o = o->Parent()) {
        PointerHandler* h = HandlerOf(o);
        if (h != nullptr && (!wantDrag || h->WantsDrag())) {
            return o;
        }
    }
    return nullptr;
}

bool GroupsAllowInteraction(const ScreenObject& object) {
    for (const ScreenObject* o = &object; o != nullptr; o = o->Parent()) {
        if (const auto* group = o->GetComponent<AlphaGroup>(); group != nullptr && !group->interactable) {
            return false;
        }
    }
    return true;
}

Selectable* UsableSelectable(ScreenObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    auto* s = object->GetComponent<Selectable>();
    if (s == nullptr || !s->Interactable() || !GroupsAllowInteraction(*object)) {
        return nullptr;
    }
    return s;
}

}  // namespace

void EventSystem::SetSelected(ScreenObject* object) {
    ScreenObject* old = selected_.Get();
    if (old == object) {
        return;
    }
    selected_ = Ref<ScreenObject>(object);
    if (old != nullptr) {
        if (auto* s = old->GetComponent<Selectable>()) {
            s->OnDeselect();
        }
    }
    // A deselect handler may have chosen another selection; it wins.
    if (selected_.Get() != object) {
        return;
    }
    if (object != nullptr) {
        if (auto* s = object->GetComponent<Selectable>()) {
            s->OnSelect();
        }
    }
}

ScreenObject* EventSystem::HitTest(Vec2 position, const std::vector<ScreenObject*>& roots) const {
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        if (ScreenObject* hit = HitObject(**it, position)) {
            return hit;
        }
    }
    return nullptr;
}

void EventSystem::Dispatch(const std::vector<PointerEvent>& events, const std::vector<ScreenObject*>& roots) {
    for (const PointerEvent& e : events) {
        switch (e.type) {
            case PointerEvent::Type::Down:
                PointerDown(e.position, roots);
                break;
            case PointerEvent::Type::Move:
                PointerMove(e.position);
                break;
            case PointerEvent::Type::Up:
                PointerUp(e.position, roots);
                break;
        }
    }
}

void EventSystem::PointerDown(Vec2 p, const std::vector<ScreenObject*>& roots) {
    ScreenObject* hit = HitTest(p, roots);
    ScreenObject* target = HandlerObject(hit, false);
    Selectable* selectable = UsableSelectable(target);
    const bool refused =
        target != nullptr && target->GetComponent<Selectable>() != nullptr && selectable == nullptr;
    if (selectable == nullptr) {
        SetSelected(nullptr);
    } else if (selectable->selectOnPress && Selected() != target) {
        SetSelected(target);
    }
    pressed_ = refused ? Ref<ScreenObject>() : Ref<ScreenObject>(target);
    dragCandidate_ = Ref<ScreenObject>(HandlerObject(hit, true));
    pressPosition_ = p;
    lastPosition_ = p;
    isDragging_ = false;
    if (PointerHandler* h = HandlerOf(pressed_.Get())) {
        h->OnPointerDown(p);
    }
    if (dragCandidate_.Get() != pressed_.Get()) {
        if (PointerHandler* h = HandlerOf(dragCandidate_.Get())) {
            h->OnPointerDown(p);
        }
    }
}

void EventSystem::PointerMove(Vec2 p) {
    if (!isDragging_ && dragCandidate_ && (p - pressPosition_).Length() >= DRAG_THRESHOLD) {
        isDragging_ = true;
        dragging_ = dragCandidate_;
        if (pressed_ && pressed_.Get() != dragging_.Get()) {
            if (PointerHandler* h = HandlerOf(pressed_.Get())) {
                h->OnPointerUp(p, false);
            }
            pressed_ = Ref<ScreenObject>();
        }
        if (PointerHandler* h = HandlerOf(dragging_.Get())) {
            h->OnBeginDrag(pressPosition_);
            h->OnDrag(p, p - pressPosition_);
        }
        lastPosition_ = p;
        return;
    }
    if (isDragging_) {
        if (PointerHandler* h = HandlerOf(dragging_.Get())) {
            h->OnDrag(p, p - lastPosition_);
        }
    }
    lastPosition_ = p;
}

void EventSystem::PointerUp(Vec2 p, const std::vector<ScreenObject*>& roots) {
    if (isDragging_) {
        if (PointerHandler* h = HandlerOf(dragging_.Get())) {
            h->OnEndDrag(p);
        }
    } else if (ScreenObject* pressed = pressed_.Get()) {
        ScreenObject* hit = HitTest(p, roots);
        const bool inside = hit != nullptr && (hit == pressed || hit->IsDescendantOf(pressed));
        PointerHandler* h = HandlerOf(pressed);
        h->OnPointerUp(p, inside);
        if (inside && pressed_.Get() == pressed) {
            h->OnPointerClick(p);
        }
    }
    pressed_ = Ref<ScreenObject>();
    dragging_ = Ref<ScreenObject>();
    dragCandidate_ = Ref<ScreenObject>();
    isDragging_ = false;
}

}  // namespace crostic
