#pragma once

#include <string_view>
#include <utility>

namespace crostic {

class Component;

// Logs the exception being handled (call it inside a catch) as thrown by `callback` of the
// component, with its object's path; a source of null logs no path.
void LogCallbackError(std::string_view callback, const Component* source);

// Runs one callback of a component or one listener of its events. An exception it throws is
// logged and goes no further, as with routines: a faulty callback costs itself, not the frame or
// the program.
template <typename F>
void RunGuarded(std::string_view callback, const Component* source, F&& run) {
    try {
        std::forward<F>(run)();
    } catch (...) {
        LogCallbackError(callback, source);
    }
}

}  // namespace crostic
