#pragma once

#include <dlfcn.h>

namespace crostic {

// Looks a function of a library opened after start-up (dlopen) up by its name, typed as the
// function its header declares; false when the library lacks it, so a caller can fall back to
// running without that library instead of calling through a null pointer.
template <typename Function>
bool FindLateSymbol(void* library, Function& function, const char* name) {
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

}  // namespace crostic
