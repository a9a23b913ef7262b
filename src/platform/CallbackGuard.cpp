#include "platform/CallbackGuard.h"

#include <exception>
#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/ScreenObject.h"

namespace crostic {

void LogCallbackError(std::string_view callback, const Component* source) {
    std::string what = "an unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string path = source != nullptr && source->IsAttached() ? source->Object().Path() : "";
    if (path.empty()) {
        Log::Error("{0} stopped on an error: {1}", callback, what);
    } else {
        Log::Error("{0} of {1} stopped on an error: {2}", callback, path, what);
    }
}

}  // namespace crostic
