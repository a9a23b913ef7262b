#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/CallbackGuard.h"

namespace crostic {

// A list of listeners raised synchronously. Listeners added or removed while the event is being
// raised take effect from the next raise, so a handler may safely change the list. A listener that
// throws is logged and the others still run.
template <typename... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        const int id = nextId_++;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    void RemoveListener(int id) {
        for (auto& entry : listeners_) {
            if (entry.id == id) {
                entry.removed = true;
            }
        }
        Compact();
    }
    void RemoveAllListeners() {
        for (auto& entry : listeners_) {
            entry.removed = true;
        }
        Compact();
    }
    int ListenerCount() const {
        int n = 0;
        for (const auto& entry : listeners_) {
            n += entry.removed ? 0 : 1;
        }
        return n;
    }
    void Invoke(Args... args) { Raise(nullptr, args...); }
    // Raised by a component (a button's click, a field's text): a failing listener is logged with
    // the component's path.
    void InvokeFrom(const Component& source, Args... args) { Raise(&source, args...); }

  private:
    void Raise(const Component* source, Args... args) {
        ++raising_;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (!listeners_[i].removed) {
                Listener copy = listeners_[i].listener;
                RunGuarded("A listener", source, [&copy, &args...] { copy(args...); });
            }
        }
        --raising_;
        Compact();
    }

    struct Entry {
        int id;
        Listener listener;
        bool removed = false;
    };
    void Compact() {
        if (raising_ > 0) {
            return;
        }
        std::erase_if(listeners_, [](const Entry& e) { return e.removed; });
    }

    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int raising_ = 0;
};

}  // namespace crostic
