#pragma once

#include <memory>

#include "platform/DebugCheck.h"
#include "platform/Trackable.h"

namespace crostic {

// A weak handle to a screen object or component: Get() is null once the target is destroyed.
template <typename T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            token_ = static_cast<const Trackable*>(target)->Token();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <typename U>
    Ref(const Ref<U>& other) : token_(other.RawToken()) {
        static_assert(std::is_base_of_v<T, U>);
    }

    T* Get() const {
        if (!token_ || *token_ == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(*token_);
    }
    // Dereferencing a Ref whose target is gone stops a debug build with a message; test with Get()
    // or the bool first.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool IsSet() const { return static_cast<bool>(token_); }
    const std::shared_ptr<Trackable*>& RawToken() const { return token_; }

  private:
    T* Checked() const {
        T* target = Get();
        CROSTIC_DEBUG_CHECK(target != nullptr,
                            "a Ref to an object that is gone (or was never set) is dereferenced");
        return target;
    }

    std::shared_ptr<Trackable*> token_;
};

}  // namespace crostic
