#include <fstream>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "monetization/BannerInset.h"
#include "monetization/HouseCreative.h"
#include "platform/ScreenObject.h"

namespace crostic {
namespace {

// The network alone, driven by the test: what each handler received, in order.
class HouseAdNetworkTest : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        runtime.RegisterScene("Empty", [](ScreenObject& root) { root.CreateChild("Nothing"); });
        runtime.LoadSceneNow("Empty");
        HouseAdNetwork::Config config;
        config.fillDelay = 0.25;
        config.creatives = {Creative()};
        network = std::make_unique<HouseAdNetwork>(config);
        network->Initialize(
            "key", [this](const std::string& name) { calls.push_back("init " + name); }, nullptr);
    }

    AdHandler Note(const std::string& what) {
        return [this, what](const AdModel& ad) { calls.push_back(what + " " + ad.responseId); };
    }
    AdShowErrorHandler NoteError() {
        return [this](const AdShowError& e) { calls.push_back("error " + e.errorMessage); };
    }
    std::string Filled(const std::string& kind) {
        std::string id;
        const AdHandler keep = [&id](const AdModel& ad) { id = ad.responseId; };
        if (kind == "rewarded") {
            network->RequestRewardedVideoAd("zone", keep, nullptr);
        } else if (kind == "interstitial") {
            network->RequestInterstitialAd("zone", keep, nullptr);
        } else {
            network->RequestStandardBannerAd("zone", BannerSize::Banner320x50, keep, nullptr);
        }
        Frames(2);
        return id;
    }

    std::vector<std::string> calls;
};

TEST_F(HouseAdNetworkTest, HandlersRunOnALaterFrameNeverInsideTheCall) {
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"init HouseAds"});
    network->RequestRewardedVideoAd("zone", Note("response"), nullptr);
    EXPECT_EQ(calls.size(), 1u);
    Frames(2);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], "response house-1");
}

TEST_F(HouseAdNetworkTest, AShowNeedsAnUnspentResponseOfItsKind) {
    const std::string video = Filled("rewarded");
    const std::string interstitial = Filled("interstitial");
    calls.clear();
    network->ShowInterstitialAd(video, Note("opened"), Note("closed"), NoteError());
    network->ShowRewardedVideoAd("", Note("opened"), Note("rewarded"), Note("closed"), NoteError());
    network->ShowRewardedVideoAd(video, Note("opened"), Note("rewarded"), Note("closed"), NoteError());
    // One full-screen ad at a time.
    network->ShowInterstitialAd(interstitial, Note("opened"), Note("closed"), NoteError());
    Frames(1);
    AdLayer::live->CloseFullScreen();
    Frames(1);
    network->ShowRewardedVideoAd(video, Note("opened"), Note("rewarded"), Note("closed"), NoteError());
    Frames(1);
    const std::vector<std::string> expected = {
        "error The response " + video + " is an ad of another kind",
        "error No ad has the response id ''",
        "opened " + video,
        "error Another ad is showing",
        "closed " + video,
        "error The ad of response " + video + " was already shown",
    };
    EXPECT_EQ(calls, expected);
}

TEST_F(HouseAdNetworkTest, TheBackKeyClosesAnInterstitialOnlyOnceItsCloseControlShows) {
    const std::string id = Filled("interstitial");
    network->ShowInterstitialAd(id, nullptr, Note("closed"), nullptr);
    Frames(1);
    ScreenObject* close = runtime.FindObject("AdLayer/FullScreen/CloseButton");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->ActiveSelf());
    runtime.GetInput().QueueKey(Key::Back);
    Frames(1);
    EXPECT_TRUE(FullScreenShowing());
    Frames(static_cast<int>(AdLayer::CLOSE_COUNTDOWN / STEP));
    EXPECT_TRUE(close->ActiveSelf());
    runtime.GetInput().QueueKey(Key::Back);
    Frames(2);
    EXPECT_FALSE(FullScreenShowing());
    EXPECT_EQ(calls.back(), "closed " + id);
}

TEST_F(HouseAdNetworkTest, ABannerStaysAcrossScenesUntilHiddenAndTheScenesMakeRoomForIt) {
    ScreenObject* lifted = nullptr;
    ScreenObject* shrunk = nullptr;
    runtime.RegisterScene("Board", [&](ScreenObject& root) {
        lifted = &root.CreateChild("Keys");
        lifted->Transform().anchoredPosition = {0.0f, 10.0f};
        BannerInset::Lift(*lifted);
        shrunk = &root.CreateChild("List");
        shrunk->Transform().sizeDelta = {100.0f, 600.0f};
        BannerInset::Shrink(*shrunk);
    });
    const std::string id = Filled("banner");
    network->ShowStandardBannerAd(id, AdGravity::Bottom, AdGravity::Center, Note("opened"), NoteError());
    runtime.LoadScene("Board");
    Frames(2);
    const float height = AdLayer::BANNER_HEIGHT * AdLayer::UNIT;
    EXPECT_FLOAT_EQ(BannerInset::CurrentInset(), height);
    const Rect banner = runtime.FindObject("AdLayer/Banner")->WorldRect();
    EXPECT_FLOAT_EQ(banner.width, 1080.0f);
    EXPECT_FLOAT_EQ(banner.y, 0.0f);
    EXPECT_FLOAT_EQ(lifted->Transform().anchoredPosition.y, 10.0f + height);
    EXPECT_FLOAT_EQ(shrunk->Transform().sizeDelta.y, 600.0f - height);
    // The list keeps its top edge.
    EXPECT_FLOAT_EQ(shrunk->Transform().anchoredPosition.y, height * 0.5f);

    network->HideStandardBannerAd();
    Frames(1);
    EXPECT_FLOAT_EQ(lifted->Transform().anchoredPosition.y, 10.0f);
    EXPECT_FLOAT_EQ(shrunk->Transform().sizeDelta.y, 600.0f);
    network->DisplayStandardBannerAd();
    Frames(1);
    EXPECT_FLOAT_EQ(BannerInset::CurrentInset(), height);
    network->DestroyStandardBannerAd("another");
    Frames(1);
    EXPECT_FLOAT_EQ(BannerInset::CurrentInset(), height);
    network->DestroyStandardBannerAd(id);
    network->DisplayStandardBannerAd();
    Frames(1);
    EXPECT_FLOAT_EQ(BannerInset::CurrentInset(), 0.0f);
    EXPECT_EQ(calls.back(), "opened " + id);
}

TEST_F(HouseAdNetworkTest, ATopBannerLeavesTheBottomFree) {
    const std::string id = Filled("banner");
    network->ShowStandardBannerAd(id, AdGravity::Top, AdGravity::Center, nullptr, nullptr);
    Frames(1);
    const Rect banner = runtime.FindObject("AdLayer/Banner")->WorldRect();
    EXPECT_FLOAT_EQ(banner.y + banner.height, 1920.0f);
    EXPECT_FLOAT_EQ(BannerInset::CurrentInset(), 0.0f);
}

TEST_F(HouseAdNetworkTest, RequestsBeforeInitialisingFail) {
    HouseAdNetwork fresh(HouseAdNetwork::Config{});
    std::string message;
    fresh.RequestInterstitialAd("zone", nullptr, [&](const AdRequestError& e) { message = e.message; });
    Frames(2);
    EXPECT_EQ(message, "The network is not initialised");
}

TEST(HouseAdNetworkAnswerTest, AnswersAreNamedAsTheOptionSpellsThem) {
    EXPECT_EQ(HouseAdNetwork::ParseAnswer("fill"), AdAnswer::Fill);
    EXPECT_EQ(HouseAdNetwork::ParseAnswer("no-fill"), AdAnswer::NoFill);
    EXPECT_EQ(HouseAdNetwork::ParseAnswer("request-error"), AdAnswer::RequestError);
    EXPECT_EQ(HouseAdNetwork::ParseAnswer("show-error"), AdAnswer::ShowError);
    EXPECT_FALSE(HouseAdNetwork::ParseAnswer("Fill"));
    EXPECT_FALSE(HouseAdNetwork::ParseAnswer(""));
}

TEST(HouseAdNetworkSettingsTest, TheSettingChoosesHouseAdsOrNone) {
    TempDir dir;
    LogCapture log;
    struct Case {
        const char* json;
        bool network;
        int errors;
    };
    const Case cases[] = {
        {R"({"adNetwork": "house", "adFillDelayMs": 300})", true, 0},
        {R"({"adNetwork": "none"})", false, 0},
        {R"({"adNetwork": "tapsell"})", false, 1},
    };
    for (const Case& c : cases) {
        log.lines.clear();
        const auto file = dir.Path() / "settings.json";
        std::ofstream(file) << c.json;
        const auto settings = BuildSettings::Load(file);
        const auto network = HouseAdNetwork::FromSettings(settings, dir.Path(), AdAnswer::Fill);
        EXPECT_EQ(network != nullptr, c.network) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Error, "adNetwork"), c.errors) << c.json;
    }
}

}  // namespace
}  // namespace crostic
