#include "progression/TutorialReplay.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "progression/StandardBanner.h"

namespace crostic {

void TutorialReplay::Begin(const std::string& fromScene, int level, StandardBanner* banner) {
    active_ = true;
    fromScene_ = fromScene;
    level_ = level;
    // The tutorial shows no ads.
    if (banner != nullptr) {
        banner->ShowHideStandardBanner(false);
    }
    Log::Info("TutorialReplay: from {0}, level {1}", fromScene, level);
    Runtime::Instance().LoadScene("Tutorial");
}

void TutorialReplay::Return() {
    if (!active_) {
        return;
    }
    active_ = false;
    Runtime::Instance().LoadScene(fromScene_);
}

int TutorialReplay::TakeLevel() {
    if (active_) {
        return 0;
    }
    const int level = level_;
    level_ = 0;
    return level;
}

}  // namespace crostic
