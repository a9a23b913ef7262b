#include "monetization/HouseCreative.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/BuildSettings.h"
#include "platform/LogCapture.h"

namespace crostic {
namespace {

const std::filesystem::path SOURCE(CROSTIC_SOURCE_DIR);

TEST(HouseCreativeTest, TheShippedCreativesLoadWithTheirArtAndTheStudiosLinks) {
    LogCapture log;
    const auto settings = BuildSettings::Load(SOURCE / BuildSettings::DEFAULT_FILE);
    const auto creatives = HouseCreative::LoadFolder(SOURCE / "assets" / "ads", &settings);
    ASSERT_EQ(creatives.size(), 3u);
    EXPECT_EQ(creatives[0].id, "channel");
    EXPECT_EQ(creatives[0].link, settings.GetString("telegramUrl"));
    EXPECT_EQ(creatives[1].id, "daily-reward");
    EXPECT_EQ(creatives[1].link, "");
    EXPECT_TRUE(creatives[1].action.empty());
    EXPECT_EQ(creatives[2].id, "site");
    EXPECT_EQ(creatives[2].link, settings.GetString("siteUrl"));
    for (const HouseCreative& c : creatives) {
        EXPECT_TRUE(std::filesystem::is_regular_file(SOURCE / "assets" / "icons" / (c.art + ".svg")))
            << c.art;
        EXPECT_GT(c.seconds, 0.0);
        EXPECT_FALSE(c.title.empty());
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST(HouseCreativeTest, TextThatIsNotACreativeSaysWhy) {
    const std::string base = R"("id": "a", "title": "t", "text": "x", "art": "ad-site", "card": "#FFF8EC",
                                "ink": "#1B1B2F", "accent": "#2EC4B6")";
    struct Case {
        std::string json;
        std::string reason;  // empty: a creative
    };
    const Case cases[] = {
        {"{" + base + "}", ""},
        {"{" + base + R"(, "seconds": 3.5, "link": "siteUrl", "action": "برو")" + "}", ""},
        {"[1]", "not a JSON object"},
        {"{" + base.substr(base.find(',') + 1) + "}", "no text under \"id\""},
        {R"({"id": "a", "title": "", "text": "x"})", "no text under \"title\""},
        {"{" + base + R"(, "seconds": 0)" + "}", "\"seconds\" is not a positive number"},
        {"{" + base + R"(, "seconds": "8")" + "}", "\"seconds\" is not a positive number"},
        {"{" + base + R"(, "link": 3)" + "}", "\"link\" is not the name of a setting"},
        {"{" + base + R"(, "action": 3)" + "}", "\"action\" is not a text"},
        {R"({"id": "a", "title": "t", "text": "x", "art": "s", "card": "#FFF8E", "ink": "#1B1B2F", "accent": "#2EC4B6"})",
         "a colour is not #RRGGBB"},
        {R"({"id": "a", "title": "t", "text": "x", "art": "s", "card": "#FFF8EC", "ink": "1B1B2FF", "accent": "#2EC4B6"})",
         "a colour is not #RRGGBB"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto creative = HouseCreative::Parse(c.json, nullptr, error);
        EXPECT_EQ(creative.has_value(), c.reason.empty()) << c.json;
        EXPECT_EQ(error, c.reason) << c.json;
    }
}

}  // namespace
}  // namespace crostic
