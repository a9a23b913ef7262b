#include "scenes/AnalyticsReporters.h"

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "platform/BuildSettings.h"
#include "platform/PlatformServices.h"
#include "platform/Runtime.h"
#include "play/CrosticGameManager.h"

namespace crostic {

void AddAnalyticsReporters(ScreenObject& root) {
    const BuildSettings* settings = Runtime::Instance().Services().settings;
    auto& game = root.CreateChild("CrosticGameAnalytics").AddComponent<CrosticGameAnalytics>();
    auto& events = root.CreateChild("CrosticEventAnalytics").AddComponent<CrosticEventAnalytics>();
    if (settings != nullptr) {
        game.enableAnalytics = settings->GetSwitch("enableGameAnalytics");
        events.enableAnalytics = settings->GetSwitch("enableEventAnalytics");
    }
    CrosticEventAnalytics::gameScreenLevel = [] {
        const CrosticGameManager* screen = CrosticGameManager::Instance.Get();
        return screen != nullptr ? screen->currentPuzzleIndex : 0;
    };
}

}  // namespace crostic
