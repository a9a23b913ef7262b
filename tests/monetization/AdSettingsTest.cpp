#include "monetization/AdSettings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/BuildSettings.h"
#include "platform/LogCapture.h"
#include "platform/TempDir.h"

namespace crostic {
namespace {

TEST(AdSettingsTest, AppKeysAreSeventyLowerCaseLettersAndZonesTwentyFourLowerHexDigits) {
    const std::string key(70, 'q');
    const std::string zone = "0123456789abcdef01234567";
    struct Case {
        std::string value;
        bool appKey;
        bool zoneId;
    };
    const Case cases[] = {
        {key, true, false},
        {key.substr(1), false, false},
        {key + "q", false, false},
        {"Q" + key.substr(1), false, false},
        {"1" + key.substr(1), false, false},
        {key.substr(1) + " ", false, false},
        {zone, false, true},
        {zone.substr(1), false, false},
        {zone + "0", false, false},
        {"A" + zone.substr(1), false, false},
        {"g" + zone.substr(1), false, false},
        {std::string(24, 'a'), false, true},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AdSettings::IsAppKey(c.value), c.appKey) << c.value;
        EXPECT_EQ(AdSettings::IsZoneId(c.value), c.zoneId) << c.value;
        EXPECT_EQ(AdSettings::HasForm("adAppKey", c.value), c.appKey) << c.value;
        EXPECT_EQ(AdSettings::HasForm("adBannerZoneId", c.value), c.zoneId) << c.value;
    }
    EXPECT_TRUE(AdSettings::HasForm("adNetwork", "anything"));
}

TEST(AdSettingsTest, TheShippedKeysHaveTheirFormAndTheTwoAppKeysDiffer) {
    LogCapture log;
    const auto settings =
        BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE);
    const auto keys =
        AdSettings::Read(settings, "Advertising",
                         {"adAppKey", "adBannerSceneAppKey", "adRewardedZoneId", "adInterstitialZoneId",
                          "adBannerZoneId", "adInterstitialSceneZoneId", "adBannerSceneZoneId"});
    ASSERT_TRUE(keys.has_value());
    EXPECT_NE((*keys)[0], (*keys)[1]);
    EXPECT_EQ(settings.GetString("adNetwork"), "house");
    EXPECT_TRUE(log.lines.empty());
}

TEST(AdSettingsTest, AMalformedOrMissingValueSwitchesAdsOffWithOneLogLine) {
    TempDir dir;
    LogCapture log;
    const auto file = dir.Path() / "settings.json";
    std::ofstream(file)
        << R"({"adAppKey": "tngvtlijqrlkffpgcviilmoojqeyyqdqagkjpidbthldptzooftvyhzxrctnkukcaowmoo",
        "adRewardedZoneId": "B95437C5A5D284414F723CDC", "adBannerZoneId": 12})";
    const auto settings = BuildSettings::Load(file);
    for (int scene = 0; scene < 3; ++scene) {
        EXPECT_FALSE(AdSettings::Read(settings, "Advertising", {"adAppKey", "adRewardedZoneId"}));
    }
    EXPECT_FALSE(AdSettings::Read(settings, "Banner", {"adBannerZoneId"}));
    EXPECT_FALSE(AdSettings::Read(settings, "Interstitial", {"adInterstitialZoneId"}));
    EXPECT_TRUE(AdSettings::Read(settings, "Key", {"adAppKey"}));
    EXPECT_EQ(log.Count(LogLevel::Warning, "adRewardedZoneId is malformed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "adBannerZoneId is malformed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "adInterstitialZoneId is missing"), 1);
}

}  // namespace
}  // namespace crostic
