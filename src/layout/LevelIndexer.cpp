#include "layout/LevelIndexer.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/ScreenObject.h"

namespace crostic {

void LevelIndexer::LoadLevel() {
    const std::string& name = Object().Name();
    int level = 0;
    const char* end = name.data() + name.size();
    const auto [at, error] = std::from_chars(name.data(), end, level);
    if (name.empty() || error != std::errc() || at != end) {
        Log::Write(LogLevel::Warning, "Could not convert '" + name + "' to a valid level number!");
        return;
    }
    if (LevelOpener* manager = levelSlctMngr.Get()) {
        manager->LoadLevel(level);
    }
}

}  // namespace crostic
