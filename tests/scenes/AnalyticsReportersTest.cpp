#include <gtest/gtest.h>

#include <fstream>

#include "analytics/CrosticEventAnalytics.h"
#include "analytics/CrosticGameAnalytics.h"
#include "platform/BuildSettings.h"
#include "platform/LogCapture.h"
#include "progression/GameFixture.h"
#include "scenes/AnalyticsReporters.h"

namespace crostic {
namespace {

class AnalyticsReportersTest : public GameFixture {
  protected:
    void UseSettings(const std::string& json) {
        std::ofstream(dir.Path() / "settings.json") << json;
        settings = BuildSettings::Load(dir.Path() / "settings.json");
        services.settings = &settings;
    }
    BuildSettings settings;
};

TEST_F(AnalyticsReportersTest, TheSwitchesComeFromTheSettingsAndAMalformedOneIsOffAndLoggedOnce) {
    LogCapture log;
    UseSettings(R"({"enableGameAnalytics": "yes", "enableEventAnalytics": true})");
    Build("Menu", AddAnalyticsReporters);
    runtime->Frame(STEP);
    ASSERT_NE(CrosticGameAnalytics::Instance.Get(), nullptr);
    ASSERT_NE(CrosticEventAnalytics::Instance.Get(), nullptr);
    EXPECT_FALSE(CrosticGameAnalytics::Instance->enableAnalytics);
    EXPECT_TRUE(CrosticEventAnalytics::Instance->enableAnalytics);
    // A second scene brings its own copies; they go, the first reporters stay, nothing is logged again.
    CrosticGameAnalytics* first = CrosticGameAnalytics::Instance.Get();
    Build("Game", AddAnalyticsReporters);
    runtime->Frame(STEP);
    EXPECT_EQ(CrosticGameAnalytics::Instance.Get(), first);
    EXPECT_EQ(log.Count(LogLevel::Error, "enableGameAnalytics"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "enableEventAnalytics"), 0);
}

}  // namespace
}  // namespace crostic
