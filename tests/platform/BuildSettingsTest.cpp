#include "platform/BuildSettings.h"

#include "platform/LogCapture.h"
#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace crostic {
namespace {

class BuildSettingsTest : public testing::Test {
  protected:
    BuildSettings Write(const std::string& json) {
        const auto file = dir.Path() / "settings.json";
        std::ofstream(file) << json;
        return BuildSettings::Load(file);
    }

    TempDir dir;
    LogCapture log;
};

TEST_F(BuildSettingsTest, ShippedFileHoldsTheCacheKeyAndLinks) {
    const auto settings =
        BuildSettings::Load(std::filesystem::path(CROSTIC_SOURCE_DIR) / BuildSettings::DEFAULT_FILE);
    EXPECT_EQ(settings.GetString("cachePassword").size(), 28u);
    EXPECT_EQ(settings.GetBytes("cacheSalt").size(), 13u);
    EXPECT_EQ(settings.GetInt("cacheIterations", 0), 1000);
    EXPECT_EQ(settings.GetString("siteUrl").rfind("https://", 0), 0u);
    EXPECT_EQ(settings.GetString("telegramUrl").rfind("https://t.me/", 0), 0u);
    for (const char* key :
         {"storePublicKey", "adAppKey", "analyticsGameKey", "analyticsSecretKey", "analyticsEndpoint"}) {
        settings.GetString(key);
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BuildSettingsTest, MissingOrInvalidFileGivesEmptySettings) {
    const auto missing = BuildSettings::Load(dir.Path() / "absent.json");
    EXPECT_EQ(missing.GetString("siteUrl"), "");
    for (const char* text : {"{ \"siteUrl\": ", "[\"siteUrl\"]", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Write(text).GetString("siteUrl"), "");
    }
    EXPECT_EQ(log.Count(LogLevel::Error, "cannot read the settings file"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "is not a JSON object"), 3);
}

TEST_F(BuildSettingsTest, MissingKeyIsLoggedOncePerKey) {
    const auto settings = Write(R"({"siteUrl": "https://example.com"})");
    EXPECT_EQ(settings.GetString("adAppKey"), "");
    EXPECT_EQ(settings.GetString("adAppKey"), "");
    EXPECT_EQ(settings.GetInt("adAppKey", 3), 3);
    EXPECT_TRUE(settings.GetBytes("cacheSalt").empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "adAppKey"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "cacheSalt"), 1);
    EXPECT_EQ(settings.GetString("siteUrl"), "https://example.com");
}

TEST_F(BuildSettingsTest, ValuesReadAsTextBytesAndNumbers) {
    const auto settings = Write(R"({"hex": "00ff10Ab", "odd": "abc", "notHex": "zz", "empty": "",
        "n": 42, "negative": -7, "tooBig": 10000000000, "real": 2.5, "digitsThenText": "12a",
        "digitText": "64", "flag": true, "persian": "رمز"})");
    EXPECT_EQ(settings.GetBytes("hex"), (std::vector<uint8_t>{0x00, 0xff, 0x10, 0xab}));
    EXPECT_TRUE(settings.GetBytes("odd").empty());
    EXPECT_TRUE(settings.GetBytes("notHex").empty());
    EXPECT_TRUE(settings.GetBytes("empty").empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "not hex"), 2);

    struct Case {
        const char* key;
        int expected;
    };
    for (const Case& c :
         {Case{"n", 42}, Case{"negative", -7}, Case{"digitText", 64}, Case{"tooBig", -1}, Case{"real", -1},
          Case{"digitsThenText", -1}, Case{"flag", -1}, Case{"empty", -1}}) {
        EXPECT_EQ(settings.GetInt(c.key, -1), c.expected) << c.key;
    }
    EXPECT_EQ(settings.GetString("n"), "42");
    EXPECT_EQ(settings.GetString("flag"), "true");
    EXPECT_EQ(settings.GetString("persian"), "رمز");
}

TEST_F(BuildSettingsTest, AnOutsideServiceWithAMissingOrMalformedKeyIsSwitchedOffWithOneLine) {
    const auto settings = Write(R"({"adAppKey": "key-1", "adZone": "zone-9", "emptyKey": "", "numberKey": 12,
        "storeKey": "not base64!"})");
    const auto ads = settings.ServiceSettings("ads", {"adAppKey", "adZone"});
    ASSERT_TRUE(ads.has_value());
    EXPECT_EQ(*ads, (std::vector<std::string>{"key-1", "zone-9"}));
    struct Case {
        const char* service;
        const char* key;
        const char* fault;
    };
    for (const Case& c :
         {Case{"analytics", "absentKey", "is missing"}, Case{"banner", "emptyKey", "is malformed"},
          Case{"reporter", "numberKey", "is malformed"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(settings.ServiceSettings(c.service, {"adAppKey", c.key}).has_value());
        EXPECT_FALSE(settings.ServiceSettings(c.service, {c.key}).has_value());
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string(c.service) + " is switched off: the setting " +
                                                   c.key + " " + c.fault),
                  1);
    }
    const auto base64 = [](const std::string&, const std::string& value) {
        return value.find_first_of(" !") == std::string::npos;
    };
    EXPECT_FALSE(settings.ServiceSettings("store", {"storeKey"}, base64).has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning, "store is switched off: the setting storeKey is malformed"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BuildSettingsTest, ALinkIsAWebAddressOrItsButtonHides) {
    const auto settings = Write(R"({"site": "https://example.com/a", "plain": "http://example.com",
        "channel": "t.me/ours", "empty": "", "spaced": "https://example.com/a b", "number": 5})");
    EXPECT_EQ(settings.Link("site"), "https://example.com/a");
    EXPECT_EQ(settings.Link("plain"), "http://example.com");
    for (const char* key : {"channel", "empty", "spaced", "number", "absent"}) {
        EXPECT_FALSE(settings.Link(key).has_value()) << key;
    }
}

TEST_F(BuildSettingsTest, SwitchIsOnOnlyForJsonTrueAndAMalformedOneIsLoggedOnce) {
    const auto settings =
        Write(R"({"on": true, "off": false, "text": "yes", "number": 1, "nothing": null, "object": {}})");
    EXPECT_TRUE(settings.GetSwitch("on"));
    EXPECT_FALSE(settings.GetSwitch("off"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    for (const char* key : {"text", "number", "nothing", "object"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(settings.GetSwitch(key));
        EXPECT_FALSE(settings.GetSwitch(key));
        EXPECT_EQ(log.Count(LogLevel::Error, key), 1);
    }
    EXPECT_FALSE(settings.GetSwitch("absent"));
    EXPECT_EQ(log.Count(LogLevel::Error, "absent"), 1);
}

}  // namespace
}  // namespace crostic
