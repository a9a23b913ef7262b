#pragma once

#include "platform/Ref.h"
#include "platform/Trackable.h"

namespace crostic {

// A weak handle to a component seen through one of its interfaces, so that a folder can drive a
// component of a folder above it without including it. Get() is null once the component is
// destroyed, as with Ref.
template <typename I>
class InterfaceRef {
  public:
    InterfaceRef() = default;
    InterfaceRef(std::nullptr_t) {}
    // T is both Trackable (a screen object or component) and an I.
    template <typename T>
    InterfaceRef(T* target) : life_(static_cast<Trackable*>(target)), target_(target) {}

    I* Get() const { return life_ ? target_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    Ref<Trackable> life_;
    I* target_ = nullptr;
};

}  // namespace crostic
