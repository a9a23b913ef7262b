#pragma once

#include <functional>
#include <memory>

#include "platform/Ref.h"
#include "platform/Trackable.h"

namespace crostic {

class ScreenObject;

// Maps an object or component of a template to its copy (null when it is outside the template).
using RefRemap = std::function<Trackable*(const Trackable*)>;

template <typename T>
void RemapRef(Ref<T>& ref, const RefRemap& map) {
    if (T* target = ref.Get()) {
        if (Trackable* copy = map(target)) {
            ref = Ref<T>(static_cast<T*>(copy));
        }
    }
}

// The kinds of component the runtime's per-frame passes look for, as bits: each component knows
// its kinds from when it is attached, so the passes find them without a cast.
namespace ComponentKind {
constexpr unsigned BEHAVIOUR = 1u << 0;
constexpr unsigned LAYOUT_GROUP = 1u << 1;
constexpr unsigned LAYOUT_IGNORE = 1u << 2;
constexpr unsigned SCROLL_VIEW = 1u << 3;
constexpr unsigned IMAGE = 1u << 4;
constexpr unsigned TEXT_LABEL = 1u << 5;
constexpr unsigned BUTTON = 1u << 6;
constexpr unsigned ALPHA_GROUP = 1u << 7;
constexpr unsigned CLIP_RECT = 1u << 8;
}  // namespace ComponentKind

// Something attached to a screen object: a visual (image, label), a control (button, field) or a
// controller (Behaviour). A template's components are copied with it; a copy's fields are the
// template's, so components find their own children by name rather than keep pointers to them.
class Component : public Trackable {
  public:
    Component() = default;
    Component(const Component& other) : Trackable(other) {}
    ~Component() override = default;

    ScreenObject& Object() const { return *owner_; }
    bool IsAttached() const { return owner_ != nullptr; }
    // ComponentKind bits, known once attached.
    unsigned Kinds() const { return kinds_; }
    virtual std::unique_ptr<Component> Clone() const = 0;
    // After a template is copied: points references into the template at their copies.
    virtual void RemapReferences(const RefRemap& map) {}

  private:
    friend class ScreenObject;
    friend class Runtime;
    ScreenObject* owner_ = nullptr;
    unsigned kinds_ = 0;
};

// Implements Clone() by copy construction for a concrete component type.
template <typename Derived, typename Base = Component>
class ComponentOf : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace crostic
